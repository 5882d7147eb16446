// A class of the registry: handle, stored name, parent, instance-variable
// slots (the parent's first), class-variable cells, the message table and
// the prototype object. Classes are made by ClassBuilder and live to the end
// of the program.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "orbel/objects/member_types.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::objects {

// A class's message table holds at most this many messages (its parent's,
// two per own variable, one per own method); more is an overflow error.
inline constexpr std::size_t kMaxMessages = 1024;

using Reader = std::function<rt::Value(const rt::Object&)>;
// False when the member cannot hold the value (see Converter).
using Writer = std::function<bool(rt::Object&, const rt::Value&)>;
using MethodFunction = std::function<rt::Value(rt::Object&, std::span<const rt::Value>)>;
using Factory = std::function<rt::ObjectPtr()>;
using Cloner = std::function<rt::ObjectPtr(const rt::Object&)>;

struct Variable {
  // A slot of every object, one cell per class, or one cell shared by the
  // class and its subclasses.
  enum class Storage { kSlot, kClassCell, kSharedCell };

  std::string name;  // stored
  Visibility visibility = Visibility::kExported;
  VarType type = VarType::kAny;
  rt::Value init;
  rt::Value check;
  Storage storage = Storage::kSlot;
  std::size_t index = 0;  // slot position or cell number
  Reader read;            // slots only
  Writer write;
};

struct Method {
  std::string name;
  bool isInline = false;    // a computed property or small method
  MethodFunction function;  // empty: declared without one
};

struct Delegation {
  std::string name;
  std::string message;                     // forwarded, as a message key
  std::shared_ptr<const Variable> holder;  // holds the delegate
};

struct Message {
  enum class Kind { kRead, kAssign, kMethod, kDelegation };

  Kind kind = Kind::kMethod;
  std::shared_ptr<const Variable> variable;
  std::shared_ptr<const Method> method;
  std::shared_ptr<const Delegation> delegation;
};

class Class {
 public:
  Class(const Class&) = delete;
  Class& operator=(const Class&) = delete;

  int handle() const { return handle_; }
  const std::string& name() const { return name_; }
  const Class* parent() const { return parent_; }
  int parentHandle() const { return parent_ ? parent_->handle() : 0; }
  // The topmost ancestor: classes with the same root form a class family.
  const Class& root() const { return *root_; }
  // Whether `other` is this class or one of its ancestors.
  bool derivesFrom(const Class& other) const;

  std::size_t slotCount() const { return slots_.size(); }
  std::size_t ownMethodCount() const { return ownMethods_; }
  std::size_t messageCount() const { return messages_.size(); }
  // By message key (see messageKey); null when the class does not know it.
  const Message* find(const std::string& key) const;
  std::span<const std::shared_ptr<const Variable>> slots() const { return slots_; }
  rt::Value& cell(std::size_t index) const { return *cells_[index].value; }

  const rt::ObjectPtr& prototype() const { return prototype_; }
  // Whether a native object is of this class's C++ type (or derived from it).
  bool isInstance(const rt::Object& o) const { return isInstance_(o); }
  // A new native object with the C++ type's defaults, before initialisers.
  rt::ObjectPtr makeObject() const { return factory_(); }
  // A native copy of `o` (copy-constructed when the type allows, else new).
  rt::ObjectPtr copyObject(const rt::Object& o) const { return cloner_ ? cloner_(o) : factory_(); }

 private:
  friend class ClassDraft;

  struct Cell {
    std::shared_ptr<rt::Value> value;
    std::shared_ptr<const Variable> variable;
  };

  Class() = default;

  int handle_ = 0;
  std::string name_;
  const Class* parent_ = nullptr;
  const Class* root_ = this;
  std::vector<std::shared_ptr<const Variable>> slots_;
  std::vector<Cell> cells_;
  std::unordered_map<std::string, Message> messages_;
  std::size_t ownMethods_ = 0;
  rt::ObjectPtr prototype_;
  Factory factory_;
  Cloner cloner_;
  bool (*isInstance_)(const rt::Object&) = nullptr;
};

}  // namespace orb::objects
