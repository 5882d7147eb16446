// How a native class describes itself to the registry. In the class's .cpp:
//
//   const objects::Class& TWindow::classInfo() {
//     using objects::Visibility;
//     static const objects::Class& c = objects::ClassBuilder<TWindow>("TWindow", TView::classInfo())
//         .var("nStatus", &TWindow::nStatus_, Visibility::kReadOnly)
//         .var("cTitle", &TWindow::title, &TWindow::setTitle)
//         .method("Display", [](TWindow& w, auto) { w.TWindow::Display(); })
//         .inlineMethod("nTop", [](TWindow& w, auto) { return w.nTop(); })
//         .delegate("VarGet", "oGet")
//         .create();
//     return c;
//   }
//
// The class is made on the first call, after its parent, so handles follow
// the order of first use. A method body calls the member qualified with its
// own class (w.TWindow::Display()), so that SUPER reaches this class's code
// and not a subclass's override. Methods and inline methods run with a
// MethodScope of their object; they return a value convertible to rt::Value,
// or nothing (NIL).
//
// T is a framework object (objects::Object) or any other run-time object
// type, whose objects are then found by their C++ type once the class has
// been made (until then they answer only the operations every object
// answers). Objects are made
// with T's default constructor unless a factory is given; the prototype is
// one of them, so that constructor must be cheap.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "orbel/objects/class.hpp"
#include "orbel/objects/class_draft.hpp"
#include "orbel/objects/convert.hpp"
#include "orbel/objects/member_types.hpp"
#include "orbel/objects/object.hpp"

namespace orb::objects {

template <std::derived_from<rt::Object> T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string_view name, const Class* parent = nullptr)
      : draft_(name, parent, typeid(T), !std::derived_from<T, Object>, &isInstance) {
    if constexpr (std::derived_from<T, Object>)
      static_assert(std::is_same_v<decltype(&T::objectClass), const Class& (T::*)() const>,
                    "a framework class declares its own objectClass()");
    if constexpr (std::is_default_constructible_v<T>)
      draft_.setFactory([] { return rt::ObjectPtr(std::make_shared<T>()); });
    if constexpr (std::is_copy_constructible_v<T>)
      draft_.setCloner(
          [](const rt::Object& o) { return rt::ObjectPtr(std::make_shared<T>(static_cast<const T&>(o))); });
  }
  ClassBuilder(std::string_view name, const Class& parent) : ClassBuilder(name, &parent) {}

  // An instance variable held in a data member of a Converter type.
  template <class M, class C>
  requires std::derived_from<T, C> &&
      (!std::is_function_v<M>)ClassBuilder& var(std::string_view name, M C::*member, VarOptions options = {}) {
    using Conv = Converter<std::remove_cv_t<M>>;
    draft_.addVariable(
        name, options, Conv::kType,
        [member](const rt::Object& o) { return Conv::toValue(static_cast<const T&>(o).*member); },
        [member](rt::Object& o, const rt::Value& v) { return Conv::fromValue(v, static_cast<T&>(o).*member); });
    return *this;
  }
  template <class M, class C>
  requires std::derived_from<T, C> &&
      (!std::is_function_v<M>)ClassBuilder& var(std::string_view name, M C::*member, Visibility visibility) {
    return var(name, member, VarOptions{.visibility = visibility});
  }

  // An instance variable read by a getter and assigned by a setter (member
  // functions or callables taking the object).
  template <class G, class S, class M = std::remove_cvref_t<std::invoke_result_t<G, const T&>>>
  requires std::invocable<S, T&, M> ClassBuilder& var(std::string_view name, G getter, S setter,
                                                      VarOptions options = {}) {
    using Conv = Converter<M>;
    draft_.addVariable(
        name, options, Conv::kType,
        [getter](const rt::Object& o) { return Conv::toValue(std::invoke(getter, static_cast<const T&>(o))); },
        [setter](rt::Object& o, const rt::Value& v) {
          M m{};
          if (!Conv::fromValue(v, m)) return false;
          std::invoke(setter, static_cast<T&>(o), std::move(m));
          return true;
        });
    return *this;
  }
  template <class G, class S, class M = std::remove_cvref_t<std::invoke_result_t<G, const T&>>>
  requires std::invocable<S, T&, M> ClassBuilder& var(std::string_view name, G getter, S setter,
                                                      Visibility visibility) {
    return var(name, getter, setter, VarOptions{.visibility = visibility});
  }

  // One cell for the class (each subclass has its own), or one cell shared
  // by the class and its subclasses.
  ClassBuilder& classVar(std::string_view name, VarOptions options = {}) {
    draft_.addClassVariable(name, options, false);
    return *this;
  }
  ClassBuilder& sharedClassVar(std::string_view name, VarOptions options = {}) {
    draft_.addClassVariable(name, options, true);
    return *this;
  }

  // f(T& self, std::span<const rt::Value> args). A method declared with
  // nullptr has no function: sending it is an error.
  template <class F>
  requires std::invocable<F&, T&, std::span<const rt::Value>> ClassBuilder& method(std::string_view name, F f) {
    draft_.addMethod(name, wrap(std::move(f)), false);
    return *this;
  }
  ClassBuilder& method(std::string_view name, std::nullptr_t) {
    draft_.addMethod(name, nullptr, false);
    return *this;
  }
  // A computed property or small method; called the same way.
  template <class F>
  requires std::invocable<F&, T&, std::span<const rt::Value>> ClassBuilder& inlineMethod(std::string_view name, F f) {
    draft_.addMethod(name, wrap(std::move(f)), true);
    return *this;
  }

  // The message, with its arguments, goes on to the object held in
  // `variable` (as `message`, by default the same name).
  ClassBuilder& delegate(std::string_view name, std::string_view variable, std::string_view message = {}) {
    draft_.addDelegation(name, variable, message);
    return *this;
  }

  ClassBuilder& factory(std::function<std::shared_ptr<T>()> make) {
    draft_.setFactory([make = std::move(make)] { return rt::ObjectPtr(make()); });
    return *this;
  }

  const Class& create() { return draft_.create(); }

 private:
  static bool isInstance(const rt::Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }

  template <class F>
  static MethodFunction wrap(F f) {
    return [f = std::move(f)](rt::Object& o, std::span<const rt::Value> args) -> rt::Value {
      if constexpr (std::is_void_v<std::invoke_result_t<F&, T&, std::span<const rt::Value>>>) {
        std::invoke(f, static_cast<T&>(o), args);
        return {};
      } else {
        return rt::Value(std::invoke(f, static_cast<T&>(o), args));
      }
    };
  }

  ClassDraft draft_;
};

}  // namespace orb::objects
