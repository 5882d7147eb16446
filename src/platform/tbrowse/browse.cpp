// The engine's settings, columns and queries.
#include "orbel/platform/tbrowse/browse.hpp"

#include <algorithm>

#include "orbel/platform/rt/strings.hpp"

namespace orb::tbrowse {

namespace {

int lineCount(const std::string& text) {
  return text.empty() ? 0 : static_cast<int>(rt::astr2array(text, ';')->size());
}

}  // namespace

Browse::Browse(int top, int left, int bottom, int right, OutputPtr output)
    : output_(std::move(output)), top_(top), left_(left), bottom_(bottom), right_(right) {
  resetRows();
}

void Browse::setTop(int v) { setRect(v, left_, bottom_, right_); }
void Browse::setLeft(int v) { setRect(top_, v, bottom_, right_); }
void Browse::setBottom(int v) { setRect(top_, left_, v, right_); }
void Browse::setRight(int v) { setRect(top_, left_, bottom_, v); }

void Browse::setRect(int top, int left, int bottom, int right) {
  top_ = top, left_ = left, bottom_ = bottom, right_ = right;
  invalidate();
}

void Browse::setColorSpec(std::string spec) {
  colorSpec_ = std::move(spec);
  attrCache_.clear();
  invalidate();
}

void Browse::setHeadSep(std::string s) {
  headSep_ = std::move(s);
  invalidate();
}
void Browse::setColSep(std::string s) {
  colSep_ = std::move(s);
  invalidate();
}
void Browse::setFootSep(std::string s) {
  footSep_ = std::move(s);
  invalidate();
}

void Browse::setFreeze(int n) {
  freeze_ = std::max(0, n);
  configure();
}

void Browse::addColumn(ColumnPtr column) {
  if (!column) return;
  columns_.push_back(std::move(column));
  configure();
}

ColumnPtr Browse::getColumn(int n) const {
  return n >= 1 && n <= colCount() ? columns_[static_cast<size_t>(n - 1)] : nullptr;
}

void Browse::setColumn(int n, ColumnPtr column) {
  if (n < 1 || n > colCount() || !column) return;
  columns_[static_cast<size_t>(n - 1)] = std::move(column);
  configure();
}

void Browse::configure() {
  widths_.clear();
  headRows_ = footRows_ = 0;
  for (const ColumnPtr& c : columns_) {
    widths_.push_back(c->shownWidth());
    headRows_ = std::max(headRows_, lineCount(c->heading));
    footRows_ = std::max(footRows_, lineCount(c->footing));
  }
  colPos_ = std::clamp(colPos_, 1, std::max(1, colCount()));
  leftVisible_ = std::clamp(leftVisible_, std::min(freeze_ + 1, std::max(1, colCount())), std::max(1, colCount()));
  invalidate();
}

int Browse::headingRows() const { return headRows_; }
int Browse::footingRows() const { return footRows_; }
bool Browse::headSepShown() const { return !headSep_.empty() && headRows_ > 0; }
bool Browse::footSepShown() const { return !footSep_.empty(); }

int Browse::rowCount() const {
  const int rows = bottom_ - top_ + 1 - headRows_ - (headSepShown() ? 1 : 0) - (footSepShown() ? 1 : 0) - footRows_;
  return std::max(0, rows);
}

int Browse::dataTop() const { return top_ + headRows_ + (headSepShown() ? 1 : 0); }
int Browse::dataBottom() const { return dataTop() + rowCount() - 1; }

int Browse::colWidth(int n) const { return n >= 1 && n <= colCount() ? widths_[static_cast<size_t>(n - 1)] : 0; }
int Browse::leftVisible() const { return layout_.leftVisible; }
int Browse::rightVisible() const { return layout_.rightVisible; }
std::vector<ColumnSpan> Browse::columnSpans() const { return layout_.spans; }

uint8_t Browse::colour(int n) const {
  if (attrCache_.empty()) {
    const rt::Array specs = rt::astr2array(colorSpec_);
    for (const rt::Value& spec : *specs)
      attrCache_.push_back(output_ ? output_->attribute(spec.asString()) : uint8_t{7});
  }
  if (n >= 1 && n <= static_cast<int>(attrCache_.size())) return attrCache_[static_cast<size_t>(n - 1)];
  return attrCache_.front();
}

}  // namespace orb::tbrowse
