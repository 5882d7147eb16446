#include "orbel/app/key_table.hpp"

#include "orbel/platform/machine/keycodes.hpp"

namespace orb {

KeyTable LOADKEYS() {
  using namespace keys;
  return {
      {kCtrlEnter},        {},        {},          {kEnter, kTab}, {kShiftTab}, {kAltBackspace}, {altFn(4)}, {fn(10)},
      {altFn(6), kAltEsc}, {kAltTab}, {ctrlFn(6)},  // entries 11 and 12 are kept for applications
      {kCtrlTab},
  };
}

}  // namespace orb
