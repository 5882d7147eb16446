// TDbfBrowse as the class registry knows it.
#include "browse/browse_args.hpp"
#include "browse/browse_columns.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/dbf_browse.hpp"

namespace orb {

using controls::Args;

DbfBrowseArgs TDbfBrowse::argsFrom(Args args) {
  DbfBrowseArgs a;
  a.view = browse::subclassViewArgs(args, 6);
  controls::readArgs(args, 4, "INIT", a.cAlias, a.lAllColumns);
  return a;
}

const objects::Class& TDbfBrowse::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TDbfBrowse>("TDbfBrowse", TVBrowse::classInfo())
          .var("cAlias", &TDbfBrowse::cAlias)
          .method("Init",
                  [](TDbfBrowse& b, Args args) {
                    b.TDbfBrowse::Init(argsFrom(args));
                    return b.self();
                  })
          .method("Skip", [](TDbfBrowse& b,
                             Args args) { return b.TDbfBrowse::Skip(controls::intAt(args, 0, "SKIP").value_or(0)); })
          .method("AddColumn",
                  [](TDbfBrowse& b, Args args) { return b.TDbfBrowse::AddColumn(browse::columnArgsFrom(args)); })
          .method("AddAllColumns", [](TDbfBrowse& b, Args) { b.TDbfBrowse::AddAllColumns(); })
          .create();
  return cls;
}

}  // namespace orb
