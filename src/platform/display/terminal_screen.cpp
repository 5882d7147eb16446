#include "platform/display/terminal_screen.hpp"

#include <algorithm>
#include <utility>

namespace orb::display {

void TerminalScreen::resize(TermSize size) {
  size_ = size;
  notice_.clear();
  renderer_.invalidate();
}

void TerminalScreen::invalidate() {
  notice_.clear();
  renderer_.invalidate();
}

void TerminalScreen::ring(machine::Machine& m, std::string& out) {
  const int64_t now = m.clock().monotonicMs();
  if (rungAtMs_ && now - *rungAtMs_ < kBellGapMs) return;
  rungAtMs_ = now;
  out += '\a';
}

std::string TerminalScreen::present(machine::Machine& m) {
  std::string out;
  const int64_t sounds = int64_t{m.bells()} + m.tones();
  if (sounds_ >= 0 && sounds > sounds_) ring(m, out);
  sounds_ = sounds;
  const machine::Frame f = m.frame();
  if (!fitsScreen(size_, f.rows, f.cols)) {
    std::string notice = tooSmallNotice(size_, f.rows, f.cols);
    if (notice != notice_) out += notice;
    notice_ = std::move(notice);
    renderer_.invalidate();
    return out;
  }
  notice_.clear();
  out += renderer_.render(f);
  return out;
}

// The notice shows, or will at the next present.
bool TerminalScreen::hidden(const machine::Machine& m) const {
  return !notice_.empty() || !fitsScreen(size_, m.rows(), m.cols());
}

std::string TerminalScreen::deliver(machine::Machine& m, const std::vector<InputEvent>& events) {
  std::string out;
  if (hidden(m)) return out;
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::Kind::Key) {
      if (!m.pushKey(e.key, e.pasted)) ring(m, out);  // type-ahead full: the BIOS beeps too
      continue;
    }
    // The driver's virtual screen: 72 units a column, 8 × character height a row.
    const int row = std::clamp(e.mouse.row, 0, std::max(0, m.rows() - 1));
    const int col = std::clamp(e.mouse.col, 0, std::max(0, m.cols() - 1));
    m.mouse().hostReport(col * 72, row * 8 * m.charHeight(), e.mouse.buttons);
  }
  return out;
}

}  // namespace orb::display
