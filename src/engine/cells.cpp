#include "engine/cells.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orb::engine {

void copyCells(const Image& src, int sr, int sc, const Image& dst, int dr, int dc, int rows, int cols) {
  if (!src || !dst) return;
  const int skipRows = std::max({0, -sr, -dr}), skipCols = std::max({0, -sc, -dc});
  sr += skipRows, dr += skipRows, sc += skipCols, dc += skipCols;
  rows = std::min({rows - skipRows, src.rows - sr, dst.rows - dr});
  cols = std::min({cols - skipCols, src.cols - sc, dst.cols - dc});
  if (rows <= 0 || cols <= 0) return;
  const uint8_t* from = src.at(sr, sc);
  uint8_t* to = dst.at(dr, dc);
  const size_t bytes = static_cast<size_t>(cols) * 2, fromStride = static_cast<size_t>(src.cols) * 2,
               toStride = static_cast<size_t>(dst.cols) * 2;
  for (int i = 0; i < rows; ++i, from += fromStride, to += toStride) std::memcpy(to, from, bytes);
}

void copyOrBlank(const Image& src, int sr, int sc, const Image& dst, const Rect& to) {
  const Rect from{sr, sc, sr + to.rows() - 1, sc + to.cols() - 1};
  if (intersect(from, src.bounds()) != from) fillCells(dst, to, kBlank, kPlainAttr);
  copyCells(src, sr, sc, dst, to.top, to.left, to.rows(), to.cols());
}

void fillCells(const Image& img, const Rect& r, uint8_t ch, uint8_t attr) {
  const Rect c = intersect(r, img.bounds());
  for (int row = c.top; row <= c.bottom; ++row)
    for (uint8_t *p = img.at(row, c.left), *end = img.at(row, c.right + 1); p < end; p += 2) p[0] = ch, p[1] = attr;
}

void fillAttr(const Image& img, const Rect& r, uint8_t attr) {
  const Rect c = intersect(r, img.bounds());
  for (int row = c.top; row <= c.bottom; ++row)
    for (uint8_t *p = img.at(row, c.left), *end = img.at(row, c.right + 1); p < end; p += 2) p[1] = attr;
}

void scrollCells(const Image& img, const Rect& rIn, int v, int h, uint8_t attr) {
  const Rect r = intersect(rIn, img.bounds());
  if (r.empty()) return;
  v = std::clamp(v, -r.rows(), r.rows());
  h = std::clamp(h, -r.cols(), r.cols());
  if (v == 0 && h == 0) {
    fillCells(img, r, kBlank, attr);
    return;
  }
  // Through a copy: source and destination overlap in either direction.
  std::vector<uint8_t> buffer(static_cast<size_t>(r.rows()) * static_cast<size_t>(r.cols()) * 2);
  const Image copy{buffer.data(), r.rows(), r.cols()};
  copyCells(img, r.top, r.left, copy, 0, 0, r.rows(), r.cols());
  fillCells(img, r, kBlank, attr);
  copyCells(copy, std::max(v, 0), std::max(h, 0), img, r.top + std::max(-v, 0), r.left + std::max(-h, 0),
            r.rows() - std::abs(v), r.cols() - std::abs(h));
}

}  // namespace orb::engine
