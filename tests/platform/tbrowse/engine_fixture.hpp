// A browse engine over records held in memory, drawing into a grid of
// cells that records what it was asked to do.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "orbel/platform/rt/value.hpp"
#include "orbel/platform/tbrowse/browse.hpp"

namespace orb::tbrowse {

class Grid final : public Output {
 public:
  Grid(int rows, int cols)
      : rows_(rows),
        cols_(cols),
        text_(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.')),
        attr_(static_cast<size_t>(rows), std::vector<uint8_t>(static_cast<size_t>(cols), 0)) {}
  void write(int row, int col, std::string_view text, uint8_t attr) override {
    ++writes;
    for (size_t i = 0; i < text.size(); ++i) put(row, col + static_cast<int>(i), text[i], attr);
  }
  void scroll(int top, int left, int bottom, int right, int rows) override {
    scrolls.push_back(rows);
    auto copyRow = [&](int to, int from) {
      for (int c = left; c <= right; ++c) {
        text_[at(to)][at(c)] = text_[at(from)][at(c)];
        attr_[at(to)][at(c)] = attr_[at(from)][at(c)];
      }
    };
    if (rows > 0)
      for (int r = top; r + rows <= bottom; ++r) copyRow(r, r + rows);
    else
      for (int r = bottom; r + rows >= top; --r) copyRow(r, r + rows);
  }
  // Colour pairs are given as numbers here: "3" is attribute 3.
  uint8_t attribute(std::string_view pair) override { return static_cast<uint8_t>(std::stoi(std::string(pair))); }

  std::string row(int r) const { return text_[at(r)]; }
  std::string text(int r, int c, int n) const { return text_[at(r)].substr(at(c), static_cast<size_t>(n)); }
  uint8_t attrAt(int r, int c) const { return attr_[at(r)][at(c)]; }

  int writes = 0;
  std::vector<int> scrolls;

 private:
  static size_t at(int i) { return static_cast<size_t>(i); }
  void put(int r, int c, char ch, uint8_t a) {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) {
      ADD_FAILURE() << "write outside the grid at " << r << "," << c;
      return;
    }
    text_[at(r)][at(c)] = ch;
    attr_[at(r)][at(c)] = a;
  }
  int rows_, cols_;
  std::vector<std::string> text_;
  std::vector<std::vector<uint8_t>> attr_;
};

// Records 1..n; the current one is `pos`. Every skip is logged.
struct Records {
  explicit Records(int n) : count(n) {}
  int count;
  int pos = 1;
  std::vector<int> skips;

  void attach(Browse& b) {
    b.goTopBlock = rt::Value(rt::makeBlock([this](auto) {
      pos = 1;
      return rt::Value();
    }));
    b.goBottomBlock = rt::Value(rt::makeBlock([this](auto) {
      pos = std::max(1, count);
      return rt::Value();
    }));
    b.skipBlock = rt::Value(rt::makeBlock([this](std::span<const rt::Value> a) {
      const int n = static_cast<int>(a[0].asNumber());
      skips.push_back(n);
      const int to = std::clamp(pos + n, 1, std::max(1, count));
      const int moved = to - pos;
      pos = to;
      return rt::Value(moved);
    }));
  }
  // A column showing a text of the record number.
  ColumnPtr column(std::string heading, std::string prefix, int width = 0) {
    auto c = std::make_shared<Column>(
        std::move(heading),
        rt::Value(rt::makeBlock([this, prefix](auto) { return rt::Value(prefix + std::to_string(pos)); })));
    c->width = width;
    return c;
  }
};

class EngineTest : public ::testing::Test {
 protected:
  // A browse on rows top..bottom, columns 0..right of a 30 x 60 grid.
  void make(int top, int bottom, int right, int records) {
    data = std::make_unique<Records>(records);
    b = std::make_shared<Browse>(top, 0, bottom, right, grid);
    b->setColorSpec("1,2,3");
    data->attach(*b);
  }
  int steps() {
    int n = 0;
    while (!b->stabilize()) ++n;
    return n + 1;
  }

  std::shared_ptr<Grid> grid = std::make_shared<Grid>(30, 60);
  std::unique_ptr<Records> data;
  std::shared_ptr<Browse> b;
};

}  // namespace orb::tbrowse
