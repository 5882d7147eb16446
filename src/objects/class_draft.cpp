#include "orbel/objects/class_draft.hpp"

#include <algorithm>
#include <stdexcept>

#include "objects/dispatch.hpp"
#include "orbel/objects/errors.hpp"
#include "orbel/objects/names.hpp"
#include "orbel/objects/registry.hpp"

namespace orb::objects {

namespace {

bool isBlockOrNil(const rt::Value& v) { return v.isBlock() || v.isNil(); }

Message readMessage(std::shared_ptr<const Variable> v) { return {Message::Kind::kRead, std::move(v), {}, {}}; }
Message assignMessage(std::shared_ptr<const Variable> v) { return {Message::Kind::kAssign, std::move(v), {}, {}}; }

}  // namespace

ClassDraft::ClassDraft(std::string_view name, const Class* parent, std::type_index type, bool byType,
                       InstanceTest isInstance)
    : name_(storedName(name)), parent_(parent), type_(type), byType_(byType), isInstance_(isInstance) {
  if (name_.empty()) fail("a class needs a name");
}

void ClassDraft::fail(const std::string& what) const { throw std::logic_error("class " + name_ + ": " + what); }

void ClassDraft::declare(std::string key, Member member) {
  if (key.empty() || key == "_") fail("a member needs a name");
  const auto same = std::ranges::find(members_, key, &std::pair<std::string, Member>::first);
  if (same != members_.end()) same->second = std::move(member);  // the later declaration, in the place of the first
  else members_.emplace_back(std::move(key), std::move(member));
}

Variable ClassDraft::variable(std::string_view name, const VarOptions& options, VarType memberType) const {
  Variable v;
  v.name = storedName(name);
  // Either side may leave the type open; only two different concrete types clash. kAny with kDate
  // gives kDate, while kNumeric with kDate fails.
  if (memberType != VarType::kAny && options.type != VarType::kAny && options.type != memberType)
    fail(v.name + " is declared with another type than its member's");
  if (!isBlockOrNil(options.init) || !isBlockOrNil(options.check)) fail(v.name + ": init and check must be blocks");
  v.visibility = options.visibility;
  v.type = memberType != VarType::kAny ? memberType : options.type;
  v.init = options.init;
  v.check = options.check;
  return v;
}

void ClassDraft::addVariable(std::string_view name, const VarOptions& options, VarType memberType, Reader read,
                             Writer write) {
  Variable v = variable(name, options, memberType);
  v.read = std::move(read);
  v.write = std::move(write);
  // Copied out first: the order in which the arguments of declare are built is not fixed, so
  // v.name could already be moved from.
  std::string key = v.name;
  declare(std::move(key), std::move(v));
}

void ClassDraft::addClassVariable(std::string_view name, const VarOptions& options, bool shared) {
  Variable v = variable(name, options, VarType::kAny);
  v.storage = shared ? Variable::Storage::kSharedCell : Variable::Storage::kClassCell;
  std::string key = v.name;
  declare(std::move(key), std::move(v));
}

void ClassDraft::addMethod(std::string_view name, MethodFunction function, bool isInline) {
  std::string key = messageKey(name);
  declare(key, Method{key, isInline, std::move(function)});
}

void ClassDraft::addDelegation(std::string_view name, std::string_view variable, std::string_view message) {
  std::string key = messageKey(name);
  // Without a message the delegate is sent the member's own name. Both are stored as finished
  // keys, so forwarding does no further normalising.
  const std::string forwarded = messageKey(message.empty() ? name : message);
  declare(key, DelegationDecl{key, storedName(variable), forwarded});
}

// Counts two messages for a variable, one to read and one to assign, and one for any other member.
// A parent with 10 messages and a draft of two variables and one method make 15. A member that
// replaces an inherited key is still counted, so the sum can exceed the final table size.
void ClassDraft::checkCapacity() const {
  std::size_t size = parent_ ? parent_->messageCount() : 0;
  for (const auto& [key, member] : members_) size += std::holds_alternative<Variable>(member) ? 2 : 1;
  if (size > kMaxMessages) raiseFatal(err::kOverflow, {name_});
}

void ClassDraft::inherit(Class& cls) const {
  if (!parent_) return;
  cls.slots_ = parent_->slots_;
  cls.messages_ = parent_->messages_;
  for (const Class::Cell& c : parent_->cells_) {
    if (c.variable->storage == Variable::Storage::kSharedCell) cls.cells_.push_back(c);
    else cls.cells_.push_back({std::make_shared<rt::Value>(detail::initialCellValue(*c.variable)), c.variable});
  }
}

void ClassDraft::addVariables(Class& cls) const {
  for (const auto& [key, member] : members_) {
    const auto* decl = std::get_if<Variable>(&member);
    if (!decl) continue;
    auto v = std::make_shared<Variable>(*decl);
    if (v->storage == Variable::Storage::kSlot) {
      // Own slots follow the inherited ones: with three slots from the parent, the first own slot
      // gets index 3. The index must be set before the push, while size() is still the new
      // position.
      v->index = cls.slots_.size();
      cls.slots_.push_back(v);
    } else {
      v->index = cls.cells_.size();
      cls.cells_.push_back({std::make_shared<rt::Value>(detail::initialCellValue(*v)), v});
    }
    // An inherited variable of the same name loses both its messages here, but its slot or cell
    // stays in the tables, so later indexes do not shift.
    cls.messages_[v->name] = readMessage(v);
    cls.messages_["_" + v->name] = assignMessage(v);
  }
}

// The variable of that name, the class's own before an inherited one.
std::shared_ptr<const Variable> ClassDraft::holder(const Class& cls, const DelegationDecl& d) const {
  // Own variables were appended behind the inherited ones, so the backward search meets them
  // first.
  for (auto it = cls.slots_.rbegin(); it != cls.slots_.rend(); ++it)
    if ((*it)->name == d.variable) return *it;
  for (auto it = cls.cells_.rbegin(); it != cls.cells_.rend(); ++it)
    if (it->variable->name == d.variable) return it->variable;
  fail(d.name + " delegates to " + d.variable + ", which is no variable");
}

// Must run after addVariables, since holder searches the finished slots and cells. Running later
// also lets a method with the key "_X" replace the assign message of a variable X.
void ClassDraft::addMethods(Class& cls) const {
  for (const auto& [key, member] : members_) {
    if (const auto* m = std::get_if<Method>(&member)) {
      cls.messages_[key] = {Message::Kind::kMethod, {}, std::make_shared<Method>(*m), {}};
    } else if (const auto* d = std::get_if<DelegationDecl>(&member)) {
      auto delegation = std::make_shared<Delegation>(Delegation{d->name, d->message, holder(cls, *d)});
      cls.messages_[key] = {Message::Kind::kDelegation, {}, {}, std::move(delegation)};
    } else {
      continue;
    }
    // Methods and delegations are counted, variables are not; the registry takes its largest
    // method count from this number.
    ++cls.ownMethods_;
  }
}

const Class& ClassDraft::create() {
  if (!factory_) fail("no way to make its objects (no default constructor, no factory)");
  checkCapacity();
  auto cls = std::unique_ptr<Class>(new Class());
  cls->name_ = name_;
  cls->parent_ = parent_;
  // A class without a parent is its own root. Visibility checks compare roots, so this pointer
  // decides which classes belong to one family.
  cls->root_ = parent_ ? &parent_->root() : cls.get();
  cls->factory_ = factory_;
  cls->cloner_ = cloner_;
  cls->isInstance_ = isInstance_;
  rt::ObjectPtr prototype = factory_();
  // The parent's test is put to a real object, so a factory that makes an unrelated C++ type is
  // caught before the class is registered.
  if (parent_ && !parent_->isInstance(*prototype)) fail("its C++ type does not derive from " + parent_->name() + "'s");
  inherit(*cls);
  addVariables(*cls);
  addMethods(*cls);
  // Taken this late because registerClass accepts only the next free handle, and the factory and
  // initialiser blocks run above could create classes themselves.
  cls->handle_ = detail::nextHandle();
  Class& registered = detail::registerClass(std::move(cls), type_, byType_);
  registered.prototype_ = prototype;
  // Slot initialisers run before INITCLASS is delivered, so that message finds the prototype's
  // slots already filled.
  detail::initialise(registered, *prototype);
  detail::deliver(detail::targetIn(prototype, registered), "INITCLASS", {});
  return registered;
}

}  // namespace orb::objects
