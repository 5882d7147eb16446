// The application's default colours: one list of colour specifications per
// kind of view, and the merge of a view's own colours into its default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orbel/platform/rt/value.hpp"

namespace orb {

// Entries of the colour table by kind of view (1-based, as views index it).
namespace colour_kind {
constexpr int kEdit = 2;  // edit fields and combo boxes
constexpr int kListBox = 3;
constexpr int kCheckBox = 4;
constexpr int kRadio = 5;
constexpr int kPushButton = 6;
constexpr int kWindow = 7;
constexpr int kBrowse = 8;
constexpr int kMenu = 10;  // menus and the window close menu
constexpr int kScrollBar = 11;
}  // namespace colour_kind

constexpr int kColourTableSize = 12;

// Mode 1 (and 3) monochrome, 2 colour; any other mode: 12 empty entries.
std::vector<std::string> LOADCOLORS(int nMode);

// The default list split at commas, each non-empty item of the own list put
// in the place of the default's item; own items beyond the default's length
// are dropped.
rt::Array ASTRCOLOR(std::string_view cDefault, std::string_view cOwn = {});

}  // namespace orb
