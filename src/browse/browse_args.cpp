#include "browse/browse_args.hpp"

#include "controls/message_args.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb::browse {

VBrowseArgs subclassViewArgs(std::span<const rt::Value> args, size_t from) {
  constexpr const char* op = "INIT";
  VBrowseArgs v;
  v.nTop = controls::intAt(args, 0, op).value_or(0);
  v.nLeft = controls::intAt(args, 1, op).value_or(0);
  v.nBottom = controls::intAt(args, 2, op).value_or(0);
  v.nRight = controls::intAt(args, 3, op).value_or(0);
  size_t i = from;
  v.cPrompt = controls::stringAt(args, i++, op);
  v.bOnKey = rt::argAt(args, i++);
  v.bEdit = rt::argAt(args, i++);
  v.nFreeze = controls::intAt(args, i++, op);
  v.bWhen = rt::argAt(args, i++);
  v.bValid = rt::argAt(args, i++);
  v.bAction = rt::argAt(args, i++);
  v.cHelpLine = rt::argAt(args, i++);
  if (const rt::Value& box = rt::argAt(args, i++); !box.isNil()) v.cBox = controls::stringAt(args, i - 1, op);
  v.aSeparators = rt::argAt(args, i++);
  v.cColor = rt::argAt(args, i++);
  v.lStatLine = controls::flagAt(args, i++, op);
  v.bFilter = rt::argAt(args, i++);
  v.lForceFocus = controls::flagAt(args, i++, op);
  v.lFullWnd = controls::flagAt(args, i++, op);
  v.lDefault = controls::flagAt(args, i++, op);
  v.wndParent = controls::windowAt(args, i++, op);
  return v;
}

rt::Array itemsAt(std::span<const rt::Value> args, size_t i) {
  const rt::Value& v = rt::argAt(args, i);
  if (v.isArray()) return v.asArray();
  if (!v.isNil()) rt::argumentError("INIT", {v});
  return nullptr;
}

}  // namespace orb::browse
