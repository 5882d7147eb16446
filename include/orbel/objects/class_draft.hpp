// A class being declared: its own members in declaration order, until
// create() makes the class. ClassBuilder is the typed front of it.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "orbel/objects/class.hpp"

namespace orb::objects {

class ClassDraft {
 public:
  using InstanceTest = bool (*)(const rt::Object&);

  // `byType`: the class is found by the C++ type of its objects (a run-time
  // type that is no framework object).
  ClassDraft(std::string_view name, const Class* parent, std::type_index type, bool byType, InstanceTest isInstance);

  // A slot read and assigned through the native member; memberType is the
  // member's own value type (kAny for a run-time value, which may then be
  // given a type in the options).
  void addVariable(std::string_view name, const VarOptions& options, VarType memberType, Reader read, Writer write);
  void addClassVariable(std::string_view name, const VarOptions& options, bool shared);
  void addMethod(std::string_view name, MethodFunction function, bool isInline);
  // `message` empty: forwarded under its own name.
  void addDelegation(std::string_view name, std::string_view variable, std::string_view message);
  void setFactory(Factory factory) { factory_ = std::move(factory); }
  void setCloner(Cloner cloner) { cloner_ = std::move(cloner); }

  // Makes and registers the class, then its prototype (initialised, sent
  // INITCLASS). A message table over kMaxMessages raises the overflow error
  // and throws rt::Failure; a declaration that cannot work (no factory, a
  // delegation to no variable, a parent the C++ type does not derive from)
  // throws std::logic_error.
  const Class& create();

 private:
  struct DelegationDecl {
    std::string name;
    std::string variable;
    std::string message;
  };
  using Member = std::variant<Variable, Method, DelegationDecl>;

  Variable variable(std::string_view name, const VarOptions& options, VarType memberType) const;
  void declare(std::string key, Member member);
  void checkCapacity() const;
  void inherit(Class& cls) const;
  void addVariables(Class& cls) const;
  void addMethods(Class& cls) const;
  std::shared_ptr<const Variable> holder(const Class& cls, const DelegationDecl& d) const;
  [[noreturn]] void fail(const std::string& what) const;

  std::string name_;
  const Class* parent_;
  std::type_index type_;
  bool byType_;
  InstanceTest isInstance_;
  Factory factory_;
  Cloner cloner_;
  std::vector<std::pair<std::string, Member>> members_;  // by key, in declaration order
};

}  // namespace orb::objects
