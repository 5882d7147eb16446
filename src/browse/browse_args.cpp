#include "browse/browse_args.hpp"

#include "controls/message_args.hpp"

namespace orb::browse {

VBrowseArgs subclassViewArgs(std::span<const rt::Value> args, size_t from) {
  constexpr const char* op = "INIT";
  VBrowseArgs v;
  controls::readArgs(args, 0, op, v.nTop, v.nLeft, v.nBottom, v.nRight);
  controls::readArgs(args, from, op, v.cPrompt, v.bOnKey, v.bEdit, v.nFreeze, v.bWhen, v.bValid, v.bAction, v.cHelpLine,
                     givenString(v.cBox), v.aSeparators, v.cColor, v.lStatLine, v.bFilter, v.lForceFocus, v.lFullWnd,
                     v.lDefault, v.wndParent);
  return v;
}

}  // namespace orb::browse
