// The terminal key decoder on arbitrary bytes: every key it produces is one
// of the run time's key codes, every mouse report lies on a cell the
// decoder can name with buttons it knows, and a flush (and the end mark of a
// paste left open) always brings it back to a state where ordinary keys
// decode as they should.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "platform/display/key_decoder.hpp"

namespace {

using orb::display::InputEvent;
using orb::display::KeyDecoder;

// The key set as the framework names it: every character code, and every
// key fromName knows, plain and with one modifier.
std::set<int> buildKeySet() {
  std::set<int> keys;
  for (int c = 1; c < 256; ++c) keys.insert(c);
  std::vector<std::string> names = {"ENTER", "ESC",  "TAB", "BACKSPACE", "UP",   "DOWN", "LEFT",
                                    "RIGHT", "HOME", "END", "PGUP",      "PGDN", "INS",  "DEL"};
  for (int n = 1; n <= 12; ++n) names.push_back("F" + std::to_string(n));
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
  for (const char* prefix : {"", "SHIFT+", "CTRL+", "ALT+"})
    for (const auto& name : names)
      if (const int code = orb::keys::fromName(prefix + name); code != 0) keys.insert(code);
  return keys;
}

const std::set<int>& keySet() {
  static const std::set<int> keys = buildKeySet();
  return keys;
}

// Cells above this cannot come through: the decoder drops longer numbers.
constexpr int kMaxCell = 1 << 21;

void checkEvents(const std::vector<InputEvent>& events, size_t from) {
  for (size_t i = from; i < events.size(); ++i) {
    const InputEvent& e = events[i];
    if (e.kind == InputEvent::Kind::Key) {
      ORB_FUZZ_CHECK(keySet().count(e.key) == 1, "key " + std::to_string(e.key));
    } else {
      ORB_FUZZ_CHECK(e.kind == InputEvent::Kind::Mouse, "event kind");
      ORB_FUZZ_CHECK(e.key == 0, "mouse event with a key");
      const auto& m = e.mouse;
      ORB_FUZZ_CHECK(m.row >= 0 && m.row < kMaxCell && m.col >= 0 && m.col < kMaxCell,
                     "cell " + std::to_string(m.row) + "," + std::to_string(m.col));
      ORB_FUZZ_CHECK((m.buttons & ~7u) == 0, "buttons " + std::to_string(m.buttons));
    }
  }
}

// After a flush the decoder holds nothing, and, once a paste still open has
// had its end mark (no pause ends a paste), an arrow and a letter come
// through as themselves.
void checkRecovers(KeyDecoder& d) {
  ORB_FUZZ_CHECK(!d.pending(), "pending after a flush");
  std::vector<InputEvent> out;
  d.feed("\x1b[201~", out);
  checkEvents(out, 0);
  out.clear();
  d.feed("\x1b[Aq", out);
  ORB_FUZZ_CHECK(out.size() == 2 && out[0] == InputEvent::ofKey(orb::keys::kUp) && out[1] == InputEvent::ofKey('q'),
                 "no recovery after a flush");
  ORB_FUZZ_CHECK(!d.pending(), "pending after complete keys");
}

}  // namespace

// The first byte chooses: bit 0 set makes each 0xFE byte a pause (a flush)
// instead of a byte; the rest is fed a byte at a time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool pauses = data[0] & 1;
  KeyDecoder decoder;
  std::vector<InputEvent> out;
  for (size_t i = 1; i < size; ++i) {
    const size_t before = out.size();
    if (pauses && data[i] == 0xFE) {
      decoder.flushTimeout(out);
      ORB_FUZZ_CHECK(out.size() - before <= 1, "a flush gave more than one event");
      ORB_FUZZ_CHECK(!decoder.pending(), "pending after a flush");
    } else {
      decoder.feed(std::string_view(reinterpret_cast<const char*>(data + i), 1), out);
      // Esc Esc x gives Alt+Esc and x; inside a paste a byte that breaks
      // off an end mark gives back the four bytes held after its Esc, then
      // itself: the most one byte can complete.
      ORB_FUZZ_CHECK(out.size() - before <= 5, "one byte gave " + std::to_string(out.size() - before) + " events");
    }
    checkEvents(out, before);
  }
  const size_t before = out.size();
  decoder.flushTimeout(out);
  checkEvents(out, before);
  checkRecovers(decoder);
  return 0;
}
