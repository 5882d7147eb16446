// The table browse over a table file of 100 and of 1,000,000 records: a
// page down and a one-row move, each drawn completely, must cost the same
// however many records the table holds. And a file browse opened over a
// 100 MB text file and taken to its last line, beside one plain read of
// the file, the least any line count can cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "orbel/app/application.hpp"
#include "orbel/browse/dbf_browse.hpp"
#include "orbel/browse/file_browse.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/files/files.hpp"
#include "orbel/platform/tbrowse/output.hpp"
#include "orbel/windows/window.hpp"
#include "platform/display/display.hpp"

namespace {

namespace fs = std::filesystem;
using namespace orb;

// Output that only counts what it is given.
class Sink final : public tbrowse::Output {
 public:
  void write(int, int, std::string_view text, uint8_t) override { bytes += text.size(); }
  void scroll(int, int, int, int, int) override {}
  uint8_t attribute(std::string_view) override { return 7; }
  size_t bytes = 0;
};

// A temporary data root with the application and a window for the
// browses, made once for all the benchmarks.
class Desk {
 public:
  static Desk& get() {
    static Desk desk;
    return desk;
  }
  TWindowPtr window() {
    return TWindow::New({.nTop = 0, .nLeft = 0, .nBottom = 24, .nRight = 79, .cTitle = "Bench", .lResize = false});
  }
  const fs::path& root() const { return root_; }

 private:
  Desk() {
    std::string pattern = (fs::temp_directory_path() / "orb-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    files::setDataRoot(root_);
    display::setDisplay(nullptr);
    app_ = TAplication::New();
  }
  ~Desk() {
    db::dbCloseAll();
    files::fcloseAll();
    if (app_) app_->UnInstall();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
  std::shared_ptr<TAplication> app_;
};

// A table of n records (NAME C 20, CITY C 15, AMOUNT N 8 2), its records
// written straight into the file after the header the table services make,
// once, and on the disk before anything is timed: the write-back of a large
// file would otherwise run under the measurement.
std::string writeTable(int64_t n);

std::string tableOf(int64_t n) {
  static std::map<int64_t, std::string> made;
  if (const auto it = made.find(n); it != made.end()) return it->second;
  const std::string name = writeTable(n);
  ::sync();
  return made[n] = name;
}

std::string writeTable(int64_t n) {
  const fs::path& root = Desk::get().root();
  const std::string name = "T" + std::to_string(n);
  if (!db::dbCreate(name, {{"NAME", 'C', 20, 0}, {"CITY", 'C', 15, 0}, {"AMOUNT", 'N', 8, 2}})) std::abort();
  const fs::path path = root / (name + ".DBF");
  std::string header;
  {
    std::ifstream in(path, std::ios::binary);
    header.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto headerLength = static_cast<size_t>(static_cast<uint8_t>(header[8]) | static_cast<uint8_t>(header[9]) << 8);
  header.resize(headerLength);
  for (int i = 0; i < 4; ++i) header[4 + static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << header;
  std::string record;
  for (int64_t i = 1; i <= n; ++i) {
    record = " ";
    std::string nm = "Name " + std::to_string(i);
    nm.resize(20, ' ');
    std::string city = "City " + std::to_string(i % 997);
    city.resize(15, ' ');
    std::string amount = std::to_string(i % 100000) + ".25";
    amount.insert(0, 8 - amount.size(), ' ');
    out << record << nm << city << amount;
  }
  out << '\x1A';
  out.close();
  return name;
}

struct TableBrowse {
  explicit TableBrowse(int64_t n) {
    const std::string name = tableOf(n);
    if (!db::dbUseArea(true, "", name)) std::abort();
    wnd = Desk::get().window();
    brw = TDbfBrowse::New(
        {.view = {.nTop = 0, .nLeft = 0, .nBottom = 23, .nRight = 77, .wndParent = wnd}, .lAllColumns = true});
    brw->oBrw->setOutput(std::make_shared<Sink>());
    db::dbGoto(n / 2);
    brw->oBrw->refreshAll();
    brw->oBrw->forceStable();
  }
  ~TableBrowse() { db::dbCloseArea(); }
  TWindowPtr wnd;
  TDbfBrowsePtr brw;
};

// Page down and back up, each drawn completely: two moves an iteration.
void tablePageMoves(benchmark::State& state) {
  TableBrowse t(state.range(0));
  tbrowse::Browse& e = *t.brw->oBrw;
  for (auto _ : state) {
    e.pageDown();
    e.forceStable();
    e.pageUp();
    e.forceStable();
  }
  state.SetItemsProcessed(2 * state.iterations());
}

// One row down and back up inside the page, each drawn.
void tableRowMoves(benchmark::State& state) {
  TableBrowse t(state.range(0));
  tbrowse::Browse& e = *t.brw->oBrw;
  e.down();
  e.forceStable();
  for (auto _ : state) {
    e.down();
    e.forceStable();
    e.up();
    e.forceStable();
  }
  state.SetItemsProcessed(2 * state.iterations());
}

BENCHMARK(tablePageMoves)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(tableRowMoves)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

constexpr int64_t kTextBytes = 100 * 1000 * 1000;

// A text file of about 100 MB, lines of 20 to 90 characters with CR LF.
const std::string& bigText() {
  static const std::string name = [] {
    const std::string n = "BIG.TXT";
    std::ofstream out(Desk::get().root() / n, std::ios::binary);
    std::string line;
    int64_t written = 0;
    for (int64_t i = 0; written < kTextBytes; ++i) {
      line.assign(static_cast<size_t>(20 + i * 37 % 71), static_cast<char>('a' + i % 26));
      line += "\r\n";
      out << line;
      written += static_cast<int64_t>(line.size());
    }
    out.close();
    ::sync();
    return n;
  }();
  return name;
}

// The floor: the whole file read once through the file services.
void textReadOnce(benchmark::State& state) {
  const std::string& name = bigText();
  for (auto _ : state) {
    const int h = files::fopen(name);
    std::string chunk;
    int64_t total = 0;
    while (files::fread(h, chunk, 65536) > 0) total += static_cast<int64_t>(chunk.size());
    files::fclose(h);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * kTextBytes);
}

// Opening the file browse (it counts the lines) and going to the last line.
void fileBrowseToLastLine(benchmark::State& state) {
  const std::string& name = bigText();
  const TWindowPtr wnd = Desk::get().window();
  int64_t last = 0;
  for (auto _ : state) {
    const auto b = TFileBrowse::New(
        {.view = {.nTop = 0, .nLeft = 0, .nBottom = 23, .nRight = 77, .wndParent = wnd}, .cFileName = name});
    b->oBrw->setOutput(std::make_shared<Sink>());
    b->oBrw->goBottom();
    b->oBrw->forceStable();
    last = b->nPtr();
    b->closeFile();
  }
  state.counters["lines"] = static_cast<double>(last);
  state.SetBytesProcessed(state.iterations() * kTextBytes);
}

BENCHMARK(textReadOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(fileBrowseToLastLine)->Unit(benchmark::kMillisecond);

}  // namespace
