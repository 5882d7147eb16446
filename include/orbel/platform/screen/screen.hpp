// The run time's screen functions. All of them reach the current terminal
// (terminal.hpp), so that they write to the whole screen, or into windows
// once the window engine has taken the terminal over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orbel/platform/screen/colour.hpp"
#include "orbel/platform/screen/terminal.hpp"

namespace orb::screen {

bool setMode(int rows, int cols);  // 25, 43 or 50 rows of 80 columns
int maxRow();
int maxCol();

void setPos(int row, int col);
void devPos(int row, int col);  // positions the output
int row();
int col();
int setCursor(std::optional<int> shape = {});  // returns the previous shape

void dispOut(std::string_view text);  // standard colour
void dispOut(std::string_view text, uint8_t attr);
void dispOutAt(int row, int col, std::string_view text);
void dispOutAt(int row, int col, std::string_view text, uint8_t attr);
void devOut(std::string_view text, std::string_view colourPair = {});
void qqOut(std::string_view text);  // teletype output
void qOut(std::string_view text);   // a new line, then the text
void repeatChar(int row, int col, char ch, int count);

void scroll(int top, int left, int bottom, int right, int rows = 0, int cols = 0);
void cls();  // blanks the screen (standard colour) and homes the cursor
void dispBox(int top, int left, int bottom, int right, std::string_view frame = kSingleBox, int attr = -1);
void dispBoxDouble(int top, int left, int bottom, int right, int attr = -1);
std::string saveScreen(int top, int left, int bottom, int right);
void restScreen(int top, int left, int bottom, int right, std::string_view cells);

// The run time's own display batching while no engine has the terminal:
// the host shows nothing until the outermost end.
void dispBegin();
void dispEnd();
int dispCount();

// Attribute bit 7: blinking (true) or bright backgrounds (false); returns the previous.
bool setBlink(std::optional<bool> on = {});
// The bell setting (tones on errors, clicks outside a modal window, typing
// past the end of an edit field).
bool setBell(std::optional<bool> on = {});
// Insert mode of the edit fields (the Ins key toggles it); off at start.
bool readInsert(std::optional<bool> on = {});
// Confirm: typing past the end of an edit field waits for a key that leaves
// it, instead of moving on (and beeps only when confirm is off); off at start.
bool setConfirm(std::optional<bool> on = {});
void bell();                         // the BIOS bell, through teletype output
void tone(double hz, double ticks);  // the speaker, for a duration in clock ticks

}  // namespace orb::screen
