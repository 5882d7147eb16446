// Replacing the application's tables at run time.
#include <utility>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "orbel/app/application.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

namespace {

// A replacement table must be complete: views index it by kind.
bool complete(const char* operation, const std::vector<std::string>& table, int size) {
  if (table.size() == static_cast<size_t>(size)) return true;
  rt::argumentError(operation, {static_cast<int>(table.size())});
  return false;
}

}  // namespace

int TAplication::SetColorMode(std::optional<int> nMode) {
  const int previous = nColorMode_;
  if (nMode) {
    nColorMode_ = *nMode;
    aColor = LOADCOLORS(nColorMode_);
  }
  return previous;
}

std::vector<std::string> TAplication::SetOBColor(std::optional<std::vector<std::string>> aNewColor) {
  std::vector<std::string> previous = aColor;
  if (aNewColor && complete("SETOBCOLOR", *aNewColor, kColourTableSize)) aColor = std::move(*aNewColor);
  return previous;
}

std::optional<std::vector<std::string>> TAplication::SetShapes(std::optional<std::vector<std::string>> aNewShape) {
  if (!aNewShape) return std::nullopt;
  std::vector<std::string> previous = aShape;
  if (complete("SETSHAPES", *aNewShape, kShapeTableSize)) aShape = std::move(*aNewShape);
  return previous;
}

std::vector<int> TAplication::SetOBKey(int n, std::optional<std::vector<int>> aKeys) {
  if (n < 1 || n > static_cast<int>(aKey.size())) {
    rt::argumentError("SETOBKEY", {n});
    return {};
  }
  std::vector<int> previous = aKey[static_cast<size_t>(n - 1)];
  if (aKeys) aKey[static_cast<size_t>(n - 1)] = std::move(*aKeys);
  return previous;
}

}  // namespace orb
