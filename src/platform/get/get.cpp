/*
 * Builds Gets and ties them to their variable through a block: evaluated without arguments it
 * yields the value, with one it stores it. bindNew makes such a block over a fresh shared cell,
 * while GETNEW takes one from its caller.
 */
#include "orbel/platform/get/get.hpp"

#include <utility>

#include "orbel/platform/rt/error.hpp"

namespace orb::get {

rt::Value Get::VarGet() const { return hasBlock() ? rt::evalArgs(Block, {}) : rt::Value(); }

// Returns xValue itself, whatever the block answers.
rt::Value Get::VarPut(const rt::Value& xValue) {
  if (hasBlock()) rt::eval(Block, {xValue});
  return xValue;
}

// The block shares ownership of the cell, so it stays usable after the caller lets go.
rt::Block variableBlock(std::shared_ptr<rt::Value> cell) {
  return rt::makeBlock([cell = std::move(cell)](std::span<const rt::Value> args) -> rt::Value {
    if (!args.empty()) *cell = args[0];
    return *cell;
  });
}

BoundGet bindNew(std::string name, rt::Value initial) {
  auto cell = std::make_shared<rt::Value>(std::move(initial));
  auto g = std::make_shared<Get>(rt::Value(variableBlock(cell)), std::move(name));
  return {std::move(cell), std::move(g)};
}

namespace {

// Nil succeeds and leaves out at its default; fractions are cut, 7.9 giving 7.
bool optionalNumber(const rt::Value& v, int& out) {
  if (v.isNil()) return true;
  if (!v.isNumber()) return false;
  out = static_cast<int>(v.asNumber());
  return true;
}

bool optionalString(const rt::Value& v, std::string& out) {
  if (v.isNil()) return true;
  if (!v.isString()) return false;
  out = v.asString();
  return true;
}

}  // namespace

rt::Value GETNEW(const rt::Value& nRow, const rt::Value& nCol, const rt::Value& bBlock, const rt::Value& cName,
                 const rt::Value& cPicture, const rt::Value& cColorSpec) {
  auto g = std::make_shared<Get>();
  const bool ok = optionalNumber(nRow, g->Row) && optionalNumber(nCol, g->Col) &&
                  (bBlock.isNil() || bBlock.isBlock()) && optionalString(cName, g->Name) &&
                  optionalString(cPicture, g->Picture) && optionalString(cColorSpec, g->ColorSpec);
  // One argument of a wrong type discards the half-filled Get.
  if (!ok) {
    rt::argumentError("GETNEW", {nRow, nCol, bBlock, cName, cPicture, cColorSpec});
    return {};
  }
  g->Block = bBlock;
  return rt::Value(std::move(g));
}

}  // namespace orb::get
