// Repaints under random stacks of windows, checked against a plain
// reference painter: every window painted bottom-up, then the top window's
// open menu-bar areas, each cell then taken from its owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/compose.hpp"
#include "engine_fixture.hpp"

namespace orb::engine::testing {
namespace {

constexpr int kAreaOwner = 1000;  // owners: window handles, or kAreaOwner + area id

struct ModelImage {
  int rows = 0, cols = 0;
  std::vector<uint8_t> cells;

  ModelImage() = default;
  ModelImage(int r, int c, uint8_t ch, uint8_t attr) : rows(r), cols(c), cells(static_cast<size_t>(r * c * 2)) {
    for (size_t i = 0; i < cells.size(); i += 2) cells[i] = ch, cells[i + 1] = attr;
  }
  bool has(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
  uint8_t* at(int r, int c) { return &cells[static_cast<size_t>((r * cols + c) * 2)]; }
};

struct ModelArea {
  int id = 0;
  Rect rect;
  ModelImage image;
  bool open = false;
};

struct ModelWindow {
  int handle = 0;
  ModelImage client, frame;
  Border border;
  std::array<Rect, 3> area{};
  std::array<View, 2> view{};
  WindowStatus status = WindowStatus::kOpening;
  std::vector<ModelArea> areas;

  const View& currentView() const { return view[status == WindowStatus::kMaximized ? 0 : 1]; }
  Rect zone() const {
    const Rect& a = area[areaSlot(status)];
    return {a.top + border.top, a.left + border.left, a.bottom - border.bottom, a.right - border.right};
  }
  void fitNormalView() {
    view[1].rows = area[1].rows() - border.top - border.bottom;
    view[1].cols = area[1].cols() - border.left - border.right;
  }
};

// The reference: what the screen should show, kept beside the engine.
struct Model {
  int rows = 25, cols = 80;
  ModelImage desktop;
  std::map<int, ModelWindow> windows;
  std::vector<int> z;  // top first; the desktop is below them all
  ModelImage screen;

  Rect screenRect() const { return {0, 0, rows - 1, cols - 1}; }
  ModelWindow* top() { return z.empty() ? nullptr : &windows[z.front()]; }

  // Who owns each cell of r: windows bottom-up, then the open areas of the
  // top window, the last of the list first so that earlier ones lie above.
  std::vector<int> owners(const Rect& r) {
    std::vector<int> owner(static_cast<size_t>(r.rows() * r.cols()), 0);
    auto paint = [&](const Rect& a, int who) {
      const Rect i = intersect(a, r);
      for (int row = i.top; row <= i.bottom; ++row)
        for (int col = i.left; col <= i.right; ++col)
          owner[static_cast<size_t>((row - r.top) * r.cols() + col - r.left)] = who;
    };
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
      const ModelWindow& w = windows[*it];
      if (w.status != WindowStatus::kOpening) paint(w.area[areaSlot(w.status)], w.handle);
    }
    if (ModelWindow* t = top())
      for (auto a = t->areas.rbegin(); a != t->areas.rend(); ++a)
        if (a->open) paint(a->rect, kAreaOwner + a->id);
    return owner;
  }

  static void copyCell(const uint8_t* from, uint8_t* to) {
    to[0] = from ? from[0] : ' ';
    to[1] = from ? from[1] : 0x07;
  }

  // The cell (row, col) as window w shows it; its visible client cell is
  // first refreshed into its frame image.
  void windowCell(ModelWindow& w, int row, int col, uint8_t* to) {
    const Rect& a = w.area[areaSlot(w.status)];
    const int fr = row - a.top, fc = col - a.left;
    if (w.status != WindowStatus::kMinimized) {
      const Rect zone = w.zone();
      const View& v = w.currentView();
      const int cr = row - zone.top + v.originRow, cc = col - zone.left + v.originCol;
      if (zone.contains(row, col) && row - zone.top < v.rows && col - zone.left < v.cols && w.client.has(cr, cc) &&
          w.frame.has(fr, fc))
        copyCell(w.client.at(cr, cc), w.frame.at(fr, fc));
    }
    copyCell(w.frame.has(fr, fc) ? w.frame.at(fr, fc) : nullptr, to);
  }

  std::vector<int> repaint(const Rect& rIn) {
    const Rect r = intersect(rIn, screenRect());
    if (r.empty()) return {};
    const std::vector<int> owner = owners(r);
    for (int row = r.top; row <= r.bottom; ++row)
      for (int col = r.left; col <= r.right; ++col) {
        const int who = owner[static_cast<size_t>((row - r.top) * r.cols() + col - r.left)];
        uint8_t* to = screen.at(row, col);
        if (who >= kAreaOwner) {
          ModelArea& m = *std::find_if(top()->areas.begin(), top()->areas.end(),
                                       [&](const ModelArea& x) { return x.id == who - kAreaOwner; });
          const int ir = row - m.rect.top, ic = col - m.rect.left;
          copyCell(m.image.has(ir, ic) ? m.image.at(ir, ic) : nullptr, to);
        } else if (who == 0) {
          copyCell(desktop.at(row, col), to);
        } else {
          windowCell(windows[who], row, col, to);
        }
      }
    return owner;
  }

  void openArea(ModelArea& m) {
    m.open = true;
    const Rect s = intersect(m.rect, screenRect());
    for (int row = s.top; row <= s.bottom; ++row)
      for (int col = s.left; col <= s.right; ++col) {
        const int ir = row - m.rect.top, ic = col - m.rect.left;
        copyCell(m.image.has(ir, ic) ? m.image.at(ir, ic) : nullptr, screen.at(row, col));
      }
  }
};

class RandomRepaintTest : public EngineTest {
 protected:
  int rnd(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
  bool chance(int percent) { return rnd(1, 100) <= percent; }

  Rect randomRect(int maxRows, int maxCols) {
    const int top = rnd(-4, model.rows), left = rnd(-6, model.cols);
    return {top, left, top + rnd(0, maxRows - 1), left + rnd(0, maxCols - 1)};
  }

  // Random text in random colours over every row of the target, written at
  // explicit positions (menu output does not advance), mirrored into `img`.
  void fill(ModelImage& img) {
    for (int r = 0; r < img.rows; ++r)
      for (int c = 0; c < img.cols;) {
        const int n = rnd(1, 12), attr = rnd(0, 255);
        std::string text;
        for (int i = 0; i < n; ++i) text += static_cast<char>(rnd(0, 255));
        writeAt(r, c, text, attr);
        for (int i = 0; i < n && c + i < img.cols; ++i) {
          uint8_t* cell = img.at(r, c + i);
          cell[0] = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
          cell[1] = static_cast<uint8_t>(attr);
        }
        c += n;
      }
  }

  void addWindow(int handle) {
    ModelWindow w;
    w.handle = handle;
    const bool menuBar = chance(30), helpLine = chance(30), wide = chance(30), behind = chance(20);
    const int rows = rnd(1, 30), cols = rnd(1, 100), attr = rnd(0, 255);
    const Rect normal = randomRect(22, 70);
    ASSERT_TRUE(VWADD(handle, helpLine, wide, attr, behind, rows, cols, normal.top, normal.left, normal.bottom,
                      normal.right, menuBar));
    w.border = {menuBar ? 2 : 1, 1, helpLine ? 2 : 1, wide ? 2 : 1};
    w.view[0] = {0, 0, rows, cols};
    w.area[1] = normal;
    w.area[0] = {0, 0, std::min(rows + w.border.top + w.border.bottom - 1, model.rows - 1),
                 std::min(cols + w.border.left + w.border.right - 1, model.cols - 1)};
    w.fitNormalView();
    w.client = ModelImage(rows, cols, ' ', static_cast<uint8_t>(attr));
    w.frame = ModelImage(rows + w.border.top + w.border.bottom, cols + w.border.left + w.border.right, 0, 0);
    if (behind) model.z.push_back(handle);
    else model.z.insert(model.z.begin(), handle);

    if (chance(70)) fill(w.client);
    VWSETOUT(handle, true);
    fill(w.frame);
    VWSETOUT(handle);
    if (chance(20)) {
      w.border = {rnd(0, 2), rnd(0, 2), rnd(0, 2), rnd(0, 2)};
      ASSERT_TRUE(VWBORDER(handle, w.border.top, w.border.left, w.border.bottom, w.border.right));
      w.fitNormalView();
    }
    w.area[2] = randomRect(3, 12);
    ASSERT_TRUE(VWCHGAREA(handle, 3, w.area[2].top, w.area[2].left, w.area[2].bottom, w.area[2].right));
    if (chance(30)) {
      w.area[0] = randomRect(25, 80);
      ASSERT_TRUE(VWCHGAREA(handle, 1, w.area[0].top, w.area[0].left, w.area[0].bottom, w.area[0].right));
    }
    for (int s : {1, 2}) scrollView(w, s);
    for (int n = chance(35) ? rnd(1, 3) : 0; n > 0; --n) addArea(w);
    model.windows[handle] = std::move(w);
    setStatus(handle);
  }

  void addArea(ModelWindow& w) {
    ModelArea m;
    m.id = nextAreaId++;
    m.rect = randomRect(10, 25);
    m.image = ModelImage(m.rect.rows(), m.rect.cols(), 0, 0);
    ASSERT_TRUE(VWADDMNU(w.handle, m.id, m.rect.top, m.rect.left, m.rect.bottom, m.rect.right, chance(70)));
    ASSERT_TRUE(VWMNUOUTON(m.id, w.handle));
    fill(m.image);
    ASSERT_TRUE(VWMNUOUTOF(w.handle));
    w.areas.push_back(std::move(m));
  }

  void scrollView(ModelWindow& w, int s) {
    View& v = w.view[s == 1 ? 0 : 1];
    v.originRow = chance(50) ? 0 : rnd(-2, w.client.rows);
    v.originCol = chance(50) ? 0 : rnd(-2, w.client.cols);
    ASSERT_TRUE(VWSCROLLIM(v.originRow, v.originCol, w.handle, s));
  }

  void setStatus(int handle) {
    const int pick = rnd(1, 100);
    const int s = pick <= 15 ? 1 : pick <= 70 ? 2 : pick <= 85 ? 3 : 100;
    model.windows[handle].status = static_cast<WindowStatus>(s);
    ASSERT_TRUE(VWCHGSTAT(handle, s));
  }

  int randomWindow() { return model.z[static_cast<size_t>(rnd(0, static_cast<int>(model.z.size()) - 1))]; }

  // Runs one random operation on engine and model; returns what the model
  // repainted (empty: nothing) with its owners.
  std::pair<Rect, std::vector<int>> step() {
    const int op = model.z.empty() ? 0 : rnd(0, 8);
    switch (op) {
      case 1: {
        const int h = randomWindow();
        VWSELECT(h);
        std::erase(model.z, h);
        model.z.insert(model.z.begin(), h);
        break;
      }
      case 2: {
        const int dir = rnd(0, 1);
        VWSELBTHR(dir);
        if (model.z.size() > 1) {
          if (dir == 1) std::rotate(model.z.rbegin(), model.z.rbegin() + 1, model.z.rend());
          else std::rotate(model.z.begin(), model.z.begin() + 1, model.z.end());
        }
        break;
      }
      case 3: setStatus(randomWindow()); break;
      case 4: scrollView(model.windows[randomWindow()], rnd(1, 2)); break;
      case 5: return toggleArea();
      case 6: return deleteWindow(randomWindow());
      case 7: {
        ModelWindow& t = *model.top();
        if (t.areas.empty()) break;
        ModelArea& m = t.areas[static_cast<size_t>(rnd(0, static_cast<int>(t.areas.size()) - 1))];
        m.rect = randomRect(10, 25);  // its image keeps its size
        EXPECT_TRUE(VWMNUAREA(m.id, m.rect.top, m.rect.left, m.rect.bottom, m.rect.right));
        break;
      }
      default: break;
    }
    const Rect r = chance(40) ? model.screenRect() : randomRect(30, 90);
    VWREPAREA(r.top, r.left, r.bottom, r.right);
    return {intersect(r, model.screenRect()), model.repaint(r)};
  }

  std::pair<Rect, std::vector<int>> toggleArea() {
    ModelWindow& t = *model.top();
    if (t.areas.empty()) return {};
    ModelArea& m = t.areas[static_cast<size_t>(rnd(0, static_cast<int>(t.areas.size()) - 1))];
    if (!m.open) {
      EXPECT_TRUE(VWOPENMNU(m.id));
      model.openArea(m);
      return {};
    }
    EXPECT_TRUE(VWCLOSEMNU(m.id, t.handle));
    m.open = false;
    return {intersect(m.rect, model.screenRect()), model.repaint(m.rect)};
  }

  std::pair<Rect, std::vector<int>> deleteWindow(int h) {
    ModelWindow& w = model.windows[h];
    Rect r = w.status == WindowStatus::kOpening ? Rect{} : w.area[areaSlot(w.status)];
    if (h == model.z.front())
      for (const ModelArea& m : w.areas)
        if (m.open) r = unite(r, m.rect);
    EXPECT_TRUE(VWDEL(h));
    std::erase(model.z, h);
    model.windows.erase(h);
    return {intersect(r, model.screenRect()), model.repaint(r)};
  }

  void startCase(unsigned seed) {
    gen.seed(seed);
    ASSERT_TRUE(screen::setMode(seed % 3 == 0 ? 50 : 25, 80));
    model = Model{};
    model.rows = user.machine().rows();
    model.desktop = ModelImage(model.rows, model.cols, ' ', 0x07);
    VWSETOUT(0);
    fill(model.desktop);
    model.screen = model.desktop;
    const int windows = chance(20) ? rnd(20, 30) : rnd(1, 10);
    for (int h = 1; h <= windows; ++h) addWindow(h);
  }

  // The screen against the model, and, when observed, the paint steps of
  // the last operation: each cell of its repaint painted once, by its owner.
  void check(const Rect& repainted, const std::vector<int>& owner) {
    ASSERT_EQ(video(), model.screen.cells);
    if (!observed) return;
    const Rect s = model.screenRect();
    for (int row = s.top; row <= s.bottom; ++row)
      for (int col = s.left; col <= s.right; ++col) {
        const size_t at = static_cast<size_t>(row * model.cols + col);
        const bool inside = !repainted.empty() && repainted.contains(row, col);
        ASSERT_EQ(paints[at], inside ? 1 : 0) << "cell " << row << "," << col;
        if (inside) {
          ASSERT_EQ(painter[at],
                    owner[static_cast<size_t>((row - repainted.top) * repainted.cols() + col - repainted.left)])
              << "cell " << row << "," << col;
        }
      }
  }

  void observe() {
    if (!observed) return;
    setPaintObserver({.paint =
                          [this](const Rect& r, const WindowEntry* w, const MenuBarArea* m) {
                            for (int row = r.top; row <= r.bottom; ++row)
                              for (int col = r.left; col <= r.right; ++col) {
                                const size_t at = static_cast<size_t>(row * model.cols + col);
                                ++paints[at];
                                painter[at] = w ? w->handle : kAreaOwner + m->id;
                              }
                          },
                      .repaint = {}});
  }
  void resetPaints() {
    paints.assign(static_cast<size_t>(model.rows * model.cols), 0);
    painter.assign(paints.size(), -1);
  }

  std::mt19937 gen;
  Model model;
  int nextAreaId = 1;
  std::vector<int> paints, painter;
  bool observed = true;
};

// Watched by the paint observer, composition paints span by span the
// general way; unwatched it takes its quick way, which copies in whole
// pieces and keeps the frame images' copies of the clients between
// compositions.
class RandomRepaintWays : public RandomRepaintTest, public ::testing::WithParamInterface<bool> {
 protected:
  RandomRepaintWays() { observed = GetParam(); }
};

TEST_P(RandomRepaintWays, MatchesTheReferencePainter) {
  constexpr unsigned kCases = 150;
  constexpr int kSteps = 12;
  for (unsigned seed = 1; seed <= kCases; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    startCase(seed);
    observe();
    resetPaints();
    VWREPAREA(0, 0, model.rows - 1, model.cols - 1);
    std::vector<int> owner = model.repaint(model.screenRect());
    ASSERT_NO_FATAL_FAILURE(check(model.screenRect(), owner));
    for (int i = 0; i < kSteps; ++i) {
      SCOPED_TRACE(::testing::Message() << "step " << i);
      resetPaints();
      const auto [repainted, owners] = step();
      ASSERT_NO_FATAL_FAILURE(check(repainted, owners));
    }
    setPaintObserver({});
    VWEND();
    VWINIT();
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, RandomRepaintWays, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& way) { return way.param ? "Observed" : "Quick"; });

}  // namespace
}  // namespace orb::engine::testing
