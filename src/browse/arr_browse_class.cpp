// TArrBrowse as the class registry knows it.
#include "browse/browse_args.hpp"
#include "browse/browse_columns.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/arr_browse.hpp"

namespace orb {

using controls::Args;

ArrBrowseArgs TArrBrowse::argsFrom(Args args) {
  ArrBrowseArgs a;
  a.view = browse::subclassViewArgs(args, 7);
  controls::readArgs(args, 4, "INIT", a.aItems, a.cColName, a.lSingle);
  return a;
}

const objects::Class& TArrBrowse::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TArrBrowse>("TArrBrowse", TVBrowse::classInfo())
          .var("aItem", &TArrBrowse::aItem)
          .var("nPtr", &TArrBrowse::nPtr)
          .method("Init",
                  [](TArrBrowse& b, Args args) {
                    b.TArrBrowse::Init(argsFrom(args));
                    return b.self();
                  })
          .method("AddColumn",
                  [](TArrBrowse& b, Args args) { return b.TArrBrowse::AddColumn(browse::columnArgsFrom(args)); })
          .method("AddSingle", [](TArrBrowse& b, Args) { b.TArrBrowse::AddSingle(); })
          .create();
  return cls;
}

}  // namespace orb
