#include "orbel/platform/tbrowse/column.hpp"

#include <algorithm>

#include "orbel/platform/rt/strings.hpp"

namespace orb::tbrowse {

namespace {

int widestLine(const std::string& text) {
  int widest = 0;
  const rt::Array lines = rt::astr2array(text, ';');
  for (const rt::Value& line : *lines) widest = std::max(widest, static_cast<int>(line.asString().size()));
  return text.empty() ? 0 : widest;
}

int pairIndex(const rt::Array& a, size_t i, int fallback) {
  return a && a->size() > i && (*a)[i].isNumber() ? static_cast<int>((*a)[i].asNumber()) : fallback;
}

}  // namespace

rt::Value Column::value() const { return block.isBlock() ? rt::eval(block) : rt::Value(); }

std::string Column::format(const rt::Value& v, int w) const {
  std::string text = rt::transform(v, picture);
  text.resize(static_cast<size_t>(std::max(0, w)), ' ');
  return text;
}

std::pair<int, int> Column::colours(const rt::Value& v) const {
  const rt::Value chosen = colorBlock.isBlock() ? rt::eval(colorBlock, {v}) : defColor;
  const rt::Array a = chosen.isArray() ? chosen.asArray() : nullptr;
  return {pairIndex(a, 0, 1), pairIndex(a, 1, 2)};
}

int Column::shownWidth() const {
  if (width > 0) return width;
  const int text = static_cast<int>(rt::transform(value(), picture).size());
  return std::max({widestLine(heading), widestLine(footing), text});
}

}  // namespace orb::tbrowse
