// The field editor ("Get object"): a program variable reached through a
// set/get block, the variable's name, the blocks that decide whether it may
// be edited (pre-validation) and whether its value is acceptable
// (post-validation), and where and how an edit field shows it. Controls bind
// to one each; a control that edits nothing holds one without a block.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "orbel/platform/rt/value.hpp"

namespace orb::get {

class Get : public rt::Object {
 public:
  Get() = default;
  explicit Get(rt::Value block, std::string name = {}) : Block(std::move(block)), Name(std::move(name)) {}
  std::string className() const override { return "GET"; }

  // Whether the Get is bound to a variable.
  bool hasBlock() const { return Block.isBlock(); }
  // The variable's value: the block evaluated with no argument; NIL when
  // the Get is bound to nothing.
  rt::Value VarGet() const;
  // Assigns the variable (the block evaluated with the value) and answers
  // the value. A Get bound to nothing keeps nothing: it only answers the value.
  rt::Value VarPut(const rt::Value& xValue);

  // The variable: a block, called with no argument it answers the value,
  // with one it assigns it (see variableBlock). Anything but a block or NIL
  // given to GETNEW is an argument error.
  rt::Value Block;
  std::string Name;
  rt::Value PreBlock;   // (window) -> logical, or NIL: always editable
  rt::Value PostBlock;  // (window) -> logical, or NIL: always valid
  // Where an edit field shows the variable, with which picture and colours.
  int Row = 0;
  int Col = 0;
  std::string Picture;
  std::string ColorSpec;
  rt::Value Cargo;
};

using GetPtr = std::shared_ptr<Get>;

// A set/get block over a cell that the caller keeps: with no argument it
// answers the cell's value, with one it stores it (NIL included) and answers it.
rt::Block variableBlock(std::shared_ptr<rt::Value> cell);

// A program variable of its own and a Get bound to it, for code that has no
// variable to lend: the cell outlives neither.
struct BoundGet {
  std::shared_ptr<rt::Value> variable;
  GetPtr get;
};
BoundGet bindNew(std::string name, rt::Value initial = {});

// The run time's constructor: a Get at (nRow, nCol) on the block, with its
// name, picture and colours. A block that is neither a block nor NIL, or a
// non-string name, picture or colour, raises an argument error and gives NIL.
rt::Value GETNEW(const rt::Value& nRow = {}, const rt::Value& nCol = {}, const rt::Value& bBlock = {},
                 const rt::Value& cName = {}, const rt::Value& cPicture = {}, const rt::Value& cColorSpec = {});

}  // namespace orb::get
