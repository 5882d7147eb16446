// TFileBrowse as the class registry knows it.
#include "browse/browse_args.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/file_browse.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

using controls::Args;
using objects::Visibility;

FileBrowseArgs TFileBrowse::argsFrom(Args args) {
  FileBrowseArgs a;
  a.view = browse::subclassViewArgs(args, 7);
  controls::readArgs(args, 4, "INIT", a.cFileName, a.bLine, a.nMaxLineLen);
  return a;
}

const objects::Class& TFileBrowse::classInfo() {
  static const objects::Class& cls =
      objects::ClassBuilder<TFileBrowse>("TFileBrowse", TVBrowse::classInfo())
          .var("nPtr", &TFileBrowse::nPtr, &TFileBrowse::setNPtr)
          .var(
              "nLines", &TFileBrowse::nLines, [](TFileBrowse&, int64_t n) { rt::argumentError("_NLINES", {n}); },
              Visibility::kReadOnly)
          .var("nFileHandle", &TFileBrowse::nFileHandle, &TFileBrowse::setNFileHandle, Visibility::kReadOnly)
          .var("cFileLine", &TFileBrowse::cFileLine, &TFileBrowse::setCFileLine)
          .var("nMaxLineLen", &TFileBrowse::nMaxLineLen, &TFileBrowse::setNMaxLineLen)
          .method("Init",
                  [](TFileBrowse& b, Args args) {
                    b.TFileBrowse::Init(argsFrom(args));
                    return b.self();
                  })
          .method("NewFile", [](TFileBrowse& b,
                                Args args) { return b.TFileBrowse::NewFile(controls::stringAt(args, 0, "NEWFILE")); })
          .create();
  return cls;
}

}  // namespace orb
