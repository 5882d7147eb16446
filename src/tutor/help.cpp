// The help window: the help text of the current language, as much as fits.
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/files/files.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

std::vector<std::string> HELP2ARR(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t p; (p = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(p + 2))
    lines.push_back(" " + std::string(text.substr(0, p)));
  if (!text.empty()) lines.push_back(" " + std::string(text));
  return lines;
}

void HELP() {
  WindowArgs args;
  args.nTop = 9, args.nLeft = 5, args.nBottom = 23, args.nRight = 73;
  args.cTitle = "Orbel For Vantor: Help";
  args.cIconTitle = "";
  args.lResize = args.lMaximize = args.lFloat = true;
  args.lMinimize = args.lHelpLine = false;
  args.lAutoScroll = args.lAutoMouse = false;
  const WindowPtr w = TWindow::New(args);
  openWindow(*w, {.modal = true, .kill = true});
  db::inArea("ORBTUTOR", [] {
    db::dbGoto(1);
    return rt::Value();
  });
  const std::vector<std::string> lines =
      HELP2ARR(files::memoread(LESP() ? "LESSONS.SRC\\AYUDA.DOC" : "LESSONS.SRC\\HELP.DOC"));
  for (size_t i = 0; i < lines.size(); ++i)
    writeAt(*w, static_cast<int>(i) + 1, 1, lines[i], w->color(wnd_colour::kText));
}

}  // namespace orb::tutor
