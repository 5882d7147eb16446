// What AddColumn of the array and table browses takes, in the order it
// takes it by message.
#pragma once

#include <optional>
#include <string>

#include "orbel/platform/rt/value.hpp"

namespace orb {

struct ColumnArgs {
  rt::Value xColumn{};  // a block, or what the browse reads (element number, field name)
  std::string cPicture{};
  std::optional<std::string> cHeading{};  // none: the browse's default
  std::string cFooting{};
  std::optional<int> nWidth{};
  rt::Value bColor{};  // (value) -> {normal, highlighted}; NIL: the focus pair
};

}  // namespace orb
