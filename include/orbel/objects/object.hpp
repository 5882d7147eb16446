// The base of the framework's objects, and the marker of the method that is
// running, by which the registry judges the visibility of variables.
#pragma once

#include <memory>
#include <string>

#include "orbel/platform/rt/value.hpp"

namespace orb::objects {

class Class;

// A framework object: an ordinary C++ object that also belongs to a class of
// the registry. Every class declares its own:
//
//   static const objects::Class& classInfo();   // the ClassBuilder description
//   const objects::Class& objectClass() const override { return classInfo(); }
class Object : public rt::Object, public std::enable_shared_from_this<Object> {
 public:
  // Names this class as a facet: classOf finds the class of a framework
  // object through it.
  static const rt::FacetTag kFacet;

  virtual const Class& objectClass() const = 0;
  // The registry's stored name ("TFILEBROWS").
  std::string className() const override;

  // The owning pointer, for methods that answer their object; the object
  // must be held by a shared_ptr.
  std::shared_ptr<Object> self() { return shared_from_this(); }
  std::shared_ptr<const Object> self() const { return shared_from_this(); }

 protected:
  void* facetOf(const rt::FacetTag& tag) override;
};

// Says "a method of this object is running" for as long as it lives. A
// method run through the registry has one; a native method that reads or
// assigns variables by name puts one at its top:
//
//   MethodScope scope(this);
//
// MethodScope scope(nullptr) marks code that runs outside any method.
class MethodScope {
 public:
  explicit MethodScope(const rt::Object* self) noexcept : self_(self), outer_(innermost_) { innermost_ = this; }
  MethodScope(const rt::Object* self, const Class& cls) noexcept : MethodScope(self) { class_ = &cls; }
  ~MethodScope() { innermost_ = outer_; }
  MethodScope(const MethodScope&) = delete;
  MethodScope& operator=(const MethodScope&) = delete;

  // The object whose method runs innermost; null outside any method.
  static const rt::Object* current() noexcept { return innermost_ ? innermost_->self_ : nullptr; }
  // Its class; null outside any method and for an object of no class.
  static const Class* currentClass();

 private:
  const rt::Object* self_;
  const Class* class_ = nullptr;  // known when the registry runs the method
  MethodScope* outer_;

  static inline MethodScope* innermost_ = nullptr;
};

}  // namespace orb::objects
