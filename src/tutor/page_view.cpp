#include "tutor/page_view.hpp"

#include <algorithm>

#include "orbel/platform/files/files.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

std::shared_ptr<PageView> PageView::New(const std::shared_ptr<TWindow>& reader, const std::string& file) {
  auto view = std::make_shared<PageView>();
  view->reader_ = reader;
  if (files::file(file)) view->lines_ = HELP2ARR(files::memoread(file));
  return view;
}

void PageView::NewFile(const std::string& file) {
  lines_ = HELP2ARR(files::memoread(file));
  line_ = 1;
  Display();
}

void PageView::Display() {
  const std::shared_ptr<TWindow> w = reader_.lock();
  if (!w || w->nStatus() == WindowStatus::kClosed) return;
  const int rows = w->nMaxHeight() - 1, cols = w->nMaxWidth();  // the last row is the status line
  const int colour = w->color(wnd_colour::kText);
  for (int r = 0; r < rows; ++r) {
    // HELP2ARR's left margin is the browse's first column.
    const std::string text = r < lineCount() ? lines_[static_cast<size_t>(r)].substr(1) : "";
    writeAt(*w, r, 0, rt::padr(text, cols), colour);
  }
  NOLINE(*this, *w);
}

void NOLINE(const PageView& view, TWindow& reader) {
  const int row = reader.nMaxHeight() - 1;
  writeAt(reader, row, 1, say("Linea:", "Line:") + rt::padl(std::to_string(view.nLine()), 5),
          reader.color(wnd_colour::kClient));
}

}  // namespace orb::tutor
