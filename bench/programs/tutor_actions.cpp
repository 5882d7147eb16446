// What a user's actions cost on the terminal: the tutor runs on a display
// that renders every frame exactly as the terminal display does, into a
// byte counter instead of a terminal, and walks through a fixed series of
// actions. For each action it prints the bytes sent and the CPU time spent
// from the input's arrival to the next idle wait (the framework's work and
// the rendering; not the kernel's terminal write). After the tutor, a small
// application of the same kind browses a table of its own in a window of
// 20 rows of records, and pages and scrolls through it.
//
//   tutor_actions [truecolor|ansi16] [repetitions] [--trace]
//
// With ORB_ACTIONS_DUMP set to a folder, the bytes of each action's first
// walk are written there, one file an action, to see where they go.
//
// --trace names on stderr, at each idle wait, the action the next input
// counts towards ("-" for none), so that a profiler's dumps taken at the
// same moments (tutor_actions_callgrind.sh) can be added up per action.
//
// Run in a copy of the tutor's data folder. The first walk gives the bytes;
// the walk is then repeated and the CPU time is the median over all walks.
#include <time.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "orbel/app/application.hpp"
#include "orbel/browse/dbf_browse.hpp"
#include "orbel/framework/run.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/quit.hpp"
#include "orbel/windows/window.hpp"
#include "platform/display/display.hpp"
#include "platform/display/screen_text.hpp"
#include "platform/display/terminal_screen.hpp"
#include "platform/machine/machine.hpp"
#include "tutor/tutor.hpp"

namespace {

using namespace orb;

double threadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One input, handed to the machine at an idle wait.
struct Step {
  enum class Kind { Key, Mouse, Check, Then } kind = Kind::Key;
  int key = 0;
  int row = 0, col = 0;
  uint16_t buttons = 0;
  std::string action;                           // the row of the table it counts towards; empty: not counted
  std::string expect;                           // Check: text the screen must show (or not, with a leading '!')
  std::function<void(machine::Machine&)> then;  // Then: queues what depends on the screen
};

struct Sample {
  size_t bytes = 0;
  double us = 0;
};

class Walk;

// Renders each frame as the terminal display does, and counts the bytes.
class CountingDisplay final : public display::Display {
 public:
  // As in tmux: REP of ASCII characters, erasing in the background colour.
  CountingDisplay(display::ColorDepth depth, Walk& walk)
      : screen_(depth, display::featuresFrom("tmux-256color", nullptr)), walk_(walk) {
    screen_.resize({25, 80});
  }
  void configure(machine::Config& config) override { config.windowsAl = 3; }
  void present(machine::Machine& m) override {
    const std::string out = screen_.present(m);
    bytes_ += out.size();
    if (dumping_ && sent_.size() < kDumpLimit) sent_ += out;
  }
  bool waitInput(machine::Machine& m, int timeoutMs) override;

  size_t bytes_ = 0;
  static constexpr size_t kDumpLimit = size_t{16} << 20;
  const bool dumping_ = std::getenv("ORB_ACTIONS_DUMP") != nullptr;
  std::string sent_;  // everything sent, while dumping

 private:
  display::TerminalScreen screen_;
  Walk& walk_;
};

class Walk {
 public:
  Walk(int repetitions, bool trace) : repetitions_(repetitions), trace_(trace) {}

  // At an idle wait: closes the step in progress, starts the next one
  // (never inlined: a profiler dumps where it begins).
  [[gnu::noinline]] bool next(machine::Machine& m, CountingDisplay& d) {
    const double now = threadCpuUs();
    if (!started_) {
      started_ = true;
      keep(d, "first screen", 0);
      record("first screen", {d.bytes_, now - cpuAt_});
      continuing_.clear();
    } else if (!current_.action.empty()) {
      keep(d, current_.action, bytesAt_);
      record(current_.action, {d.bytes_ - bytesAt_, now - cpuAt_});
    }
    while (true) {
      if (steps_.empty() && !plan()) rt::quitProgram(0);
      current_ = steps_.front();
      steps_.pop_front();
      if (current_.kind == Step::Kind::Then) {
        current_.then(m);
        continue;
      }
      if (current_.kind != Step::Kind::Check) break;
      const bool want = current_.expect[0] != '!';
      const std::string text = want ? current_.expect : current_.expect.substr(1);
      if ((display::findText(m, text).first >= 0) != want)
        throw std::runtime_error("the walk went astray: expected " + current_.expect + "\n" + display::screenText(m));
    }
    if (trace_) std::fprintf(stderr, "step %s\n", current_.action.empty() ? "-" : current_.action.c_str());
    clock_->advanceSeconds(1);  // no two clicks make a double click
    bytesAt_ = d.bytes_;
    cpuAt_ = threadCpuUs();
    handInput(m);
    return true;
  }

  // Gives the machine the step's input (never inlined: a profiler dumps
  // where it begins; the program's own key stuffing and the driver's calls
  // must not).
  [[gnu::noinline]] void handInput(machine::Machine& m) const {
    if (current_.kind == Step::Kind::Key) m.pushKey(current_.key);
    else m.mouse().hostReport(current_.col * 72, current_.row * 8 * m.charHeight(), current_.buttons);
  }

  void print(const char* depth) const {
    std::printf("tutor actions at 80x25, %s, %d walks (bytes: first walk; CPU: median, microseconds)\n", depth,
                repetitions_);
    std::printf("%-36s %8s %10s\n", "action", "bytes", "cpu_us");
    if (const char* dir = std::getenv("ORB_ACTIONS_DUMP")) dump(dir, depth);
    for (const std::string& name : order_) {
      const auto& samples = samples_.at(name);
      std::vector<double> us;
      for (const Sample& s : samples) us.push_back(s.us);
      std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
      std::printf("%-36s %8zu %10.1f\n", name.c_str(), samples.front().bytes, us[us.size() / 2]);
    }
  }

  // The start: the program's CPU time is counted from here.
  void begin() { cpuAt_ = threadCpuUs(); }

  // After the tutor: the walks through the table browse. The time between
  // the two programs counts as no action's (a profiler dumps here too).
  [[gnu::noinline]] void browseNext() {
    if (trace_) std::fprintf(stderr, "step -\n");
    browsing_ = true;
    walks_ = 0;
    current_ = Step{};
    continuing_.clear();
  }

  static constexpr int kBrowseRows = 20;

  std::shared_ptr<machine::VirtualClock> clock_ = std::make_shared<machine::VirtualClock>();

 private:
  // The bytes of an action's first walk, while dumping.
  void keep(const CountingDisplay& d, const std::string& action, size_t from) {
    if (!d.dumping_ || from > d.sent_.size()) return;
    const bool first = !samples_.count(action) || (continuing_ == action && samples_.at(action).size() == 1);
    if (!first) return;
    sent_[action] += d.sent_.substr(from, d.bytes_ - from);
    index_ += std::string(browsing_ ? "browse " : "tutor ") + std::to_string(from) + " " + std::to_string(d.bytes_) +
              " " + action + "\n";
    all_[browsing_] = d.sent_;
  }
  void dump(const char* dir, const char* depth) const {
    const std::string prefix = std::string(dir) + "/" + depth + "-";
    const auto write = [](const std::string& path, const std::string& text) {
      if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
      }
    };
    // Also the whole stream up to the end of the last first walk, and
    // where in it each action's bytes lie.
    write(prefix + "tutor", all_[0]);
    write(prefix + "browse", all_[1]);
    write(prefix + "index", index_);
    int n = 0;
    for (const std::string& name : order_) {
      std::string file = prefix + std::to_string(n++) + "-";
      for (const char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      const auto it = sent_.find(name);
      write(file, it != sent_.end() ? it->second : std::string());
    }
  }

  void record(const std::string& action, Sample s) {
    if (!samples_.count(action)) order_.push_back(action);
    auto& list = samples_[action];
    // One action may take several inputs (a drag): they add up.
    if (continuing_ == action && !list.empty()) {
      list.back().bytes += s.bytes;
      list.back().us += s.us;
    } else {
      list.push_back(s);
    }
    continuing_ = action;
  }

  void key(const char* name, std::string action = {}) {
    Step s;
    s.key = keys::fromName(name);
    if (s.key == 0) throw std::runtime_error(std::string("no key ") + name);
    s.action = std::move(action);
    steps_.push_back(s);
    if (s.action.empty()) continuing_.clear();
  }
  void mouse(int row, int col, uint16_t buttons, std::string action) {
    Step s;
    s.kind = Step::Kind::Mouse;
    s.row = row;
    s.col = col;
    s.buttons = buttons;
    s.action = std::move(action);
    steps_.push_back(s);
  }
  void check(std::string text) {
    Step s;
    s.kind = Step::Kind::Check;
    s.expect = std::move(text);
    steps_.push_back(s);
  }
  void separate() {
    Step s;
    s.kind = Step::Kind::Check;
    s.expect = "!\x01";  // never on screen: only ends the action before it
    steps_.push_back(s);
  }

  // Queues the next walk; false when all are done.
  bool plan() {
    if (walks_ == repetitions_) return false;
    if (browsing_) return planBrowse();
    if (walks_ == 0) {
      check("Choose language");
      key("Alt+G", "Alt+G to the main window");
    }
    check("Orbel For Vantor: Tutor");
    key("Tab", "Tab");
    for (int i = 0; i < kTabsToHelp; ++i) key("Tab");
    key("Enter", "open Help (Enter on its button)");
    check("Orbel For Vantor: Help");
    key("Alt+F4", "close Help (Alt+F4)");
    check("!Orbel For Vantor: Help");
    Step then;
    then.kind = Step::Kind::Then;
    then.then = [this](machine::Machine& screen) { dragAndMenu(screen); };
    steps_.push_back(then);
    ++walks_;
    return true;
  }

  // The cursor stays on the last row: each walk pages down a whole page,
  // then moves down one record, which scrolls the rows by one.
  bool planBrowse() {
    if (walks_ == 0) {
      check(recordName(kBrowseRows));
      check("!" + recordName(kBrowseRows + 1));
      for (int i = 1; i < kBrowseRows; ++i) key("Down");
    }
    int last = kBrowseRows + walks_ * (kBrowseRows + 1);
    key("PgDn", "PgDn in a 20-row table browse");
    last += kBrowseRows;
    check(recordName(last));
    check("!" + recordName(last + 1));
    key("Down", "Down on a table browse's last row");
    ++last;
    check(recordName(last - kBrowseRows + 1));
    check("!" + recordName(last - kBrowseRows));
    check(recordName(last));
    ++walks_;
    return true;
  }

 public:
  static std::string recordName(int n) {
    char name[24];
    std::snprintf(name, sizeof name, "Client %05d", n);
    return name;
  }

 private:
  // Drags the main window by its title one column (right, and back on the
  // next walk), then opens and closes its close-box menu.
  void dragAndMenu(machine::Machine& m) {
    const auto title = display::findText(m, "Orbel For Vantor: Tutor");
    if (title.first < 0) throw std::runtime_error("the main window's title is not on the screen");
    const auto [row, col] = title;
    const int to = col + (walks_ % 2 == 1 ? 1 : -1);
    const std::string drag = "drag the main window one column";
    mouse(row, col, 0, {});
    mouse(row, col, 1, drag);
    mouse(row, to, 1, drag);
    mouse(row, to, 0, drag);
    separate();
    const int left = closeBox(m, row, col) + (to - col);
    mouse(row, left, 1, "open the close-box menu (click)");
    mouse(row, left, 0, "open the close-box menu (click)");
    check("Restore");
    key("Esc", "close the close-box menu (Esc)");
    check("!Restore");
    key("Esc");
    for (int i = 0; i < kTabsToHelp + 1; ++i) key("Shift+Tab");
  }

  // The close box: "[]" on the title's row, left of the title.
  static int closeBox(const machine::Machine& m, int row, int col) {
    const uint8_t* cells = m.textMemory() + 2 * row * m.cols();
    for (int c = col - 1; c > 0; --c)
      if (cells[2 * (c - 1)] == '[' && cells[2 * c] == ']') return c - 1;
    throw std::runtime_error("no close box left of the title");
  }

  bool started_ = false;
  bool browsing_ = false;
  static constexpr int kTabsToHelp = 9;  // from the second lesson button to Help
  int repetitions_;
  bool trace_;
  int walks_ = 0;
  std::deque<Step> steps_;
  Step current_;
  double cpuAt_ = 0;
  size_t bytesAt_ = 0;
  std::map<std::string, std::vector<Sample>> samples_;
  std::vector<std::string> order_;
  std::string continuing_;
  std::map<std::string, std::string> sent_;  // the bytes of each action's first walk, while dumping
  std::string all_[2], index_;               // the tutor's stream and the browse's
};

bool CountingDisplay::waitInput(machine::Machine& m, int timeoutMs) {
  if (timeoutMs == 0) return false;
  return walk_.next(m, *this);
}

// The table the browse walks through, enough records for every walk; its
// rows differ as a real table's do, not only in a number.
void makeTable(int records) {
  static const char* const kFirst[] = {"Alder",    "Bluegate", "Copperleaf", "Driftwood", "Ember",
                                       "Fernhill", "Granite",  "Hollow",     "Ironwood",  "Juniper",
                                       "Kestrel",  "Larkspur", "Moorgate"};
  static const char* const kSecond[] = {"Supplies", "Office Systems", "Printing",   "Software",      "Stationery",
                                        "Data",     "Computers",      "Accounting", "Terminals & Co"};
  static const char* const kCities[] = {"Brookfield", "Westmere", "Ashby Green", "Port Selwyn",
                                        "Kettlemoor", "Dunmere",  "Stonebridge", "Calder Vale",
                                        "Elmsworth",  "Penford",  "Thornby"};
  if (!db::dbCreate("PAGES",
                    {{"NAME", 'C', 12, 0}, {"COMPANY", 'C', 24, 0}, {"CITY", 'C', 14, 0}, {"AMOUNT", 'N', 10, 2}}))
    throw std::runtime_error("cannot create the browse's table");
  if (!db::dbUseArea(true, "", "PAGES")) throw std::runtime_error("cannot open the browse's table");
  uint32_t seed = 7;
  const auto pick = [&seed](size_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 1; i <= records; ++i) {
    db::dbAppend();
    db::fieldPut(1, Walk::recordName(i));
    db::fieldPut(2, std::string(kFirst[pick(std::size(kFirst))]) + " " + kSecond[pick(std::size(kSecond))]);
    db::fieldPut(3, kCities[pick(std::size(kCities))]);
    db::fieldPut(4, static_cast<double>(pick(1000000)) / 100);
  }
  db::dbGoTop();
}

// As an application would: a window over most of the screen, a browse of
// every field in it, the application's loop.
int browseApplication(int records) {
  const auto app = TAplication::New({.nCharMode = 1});
  if (!app) return 1;
  makeTable(records);
  // 20 rows of records under the heading and its separator, in the box.
  const int height = Walk::kBrowseRows + 4;
  const auto window =
      TWindow::New({.nTop = 0, .nLeft = 2, .nBottom = height + 1, .nRight = 77, .cTitle = "Pages", .lResize = false});
  TDbfBrowse::New(
      {.view = {.nTop = 0, .nLeft = 0, .nBottom = height - 1, .nRight = 72, .wndParent = window}, .lAllColumns = true});
  openWindow(*window);
  app->oServer->Activate();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string depthName = argc > 1 ? argv[1] : "ansi16";
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  if (depthName != "ansi16" && depthName != "truecolor") {
    std::fprintf(stderr, "usage: tutor_actions [truecolor|ansi16] [repetitions]\n");
    return 2;
  }
  const auto depth = depthName == "truecolor" ? display::ColorDepth::TrueColor : display::ColorDepth::Ansi16;
  Walk walk(repetitions, argc > 3 && std::string(argv[3]) == "--trace");
  machine::setPc(std::make_unique<machine::Machine>(walk.clock_, machine::Config{.windowsAl = 3}));
  walk.begin();
  int code = 0;
  try {
    code = run(orb::tutor::MAIN,
               {.display = {}, .makeDisplay = [&] { return std::make_unique<CountingDisplay>(depth, walk); }});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tutor_actions: %s\n", e.what());
    return 1;
  }
  if (code != 0) return code;
  walk.browseNext();
  try {
    code = run([&] { return browseApplication(Walk::kBrowseRows + repetitions * (Walk::kBrowseRows + 1) + 10); },
               {.display = {}, .makeDisplay = [&] { return std::make_unique<CountingDisplay>(depth, walk); }});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tutor_actions: %s\n", e.what());
    return 1;
  }
  db::dbCloseAll();
  if (code != 0) return code;
  walk.print(depthName.c_str());
  return 0;
}
