// Where the browse engine draws. The engine stands below the run time's
// screen functions, so whoever creates one hands it an output that reaches
// them (or anything else: a test's recorder, a benchmark's sink).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace orb::tbrowse {

class Output {
 public:
  virtual ~Output() = default;
  // Text at a position in an attribute; nothing is clipped by the engine.
  virtual void write(int row, int col, std::string_view text, uint8_t attr) = 0;
  // Moves the rectangle's contents up (rows > 0) or down (rows < 0); the
  // rows uncovered are redrawn by the engine.
  virtual void scroll(int top, int left, int bottom, int right, int rows) = 0;
  // A colour pair ("W+/B") as an attribute byte.
  virtual uint8_t attribute(std::string_view colourPair) = 0;
};

using OutputPtr = std::shared_ptr<Output>;

}  // namespace orb::tbrowse
