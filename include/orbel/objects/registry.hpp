// The class registry: classes by handle (from 1, in order of creation), the
// class list of {handle, name, parent's name} triples, and the class of an
// object.
#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

#include "orbel/platform/rt/value.hpp"

namespace orb::objects {

class Class;

// Null for a handle that names no class.
const Class* classByHandle(int handle);
// By name, significant to 10 characters; null when there is none.
const Class* findClass(std::string_view name);
int classCount();

// The class of an object: a framework object's own, or the class described
// for a run-time object's C++ type (see ClassBuilder); null for none.
const Class* classOf(const rt::Object& o);
const Class* classOf(const rt::Value& v);

// With n NIL or 0: appends x (a {handle, name, parent's name} triple) to the
// class list when given, and returns the class list. n = 1: the largest slot
// count of any class; n = 2: the largest own-method count. Anything else is
// an argument error.
rt::Value FCINCHECK(const rt::Value& x = {}, const rt::Value& n = {});

namespace detail {
// Gives the class the next handle, lists it and keeps it. A class described
// for a run-time type that is no framework object is found by that type.
Class& registerClass(std::unique_ptr<Class> cls, std::type_index type, bool byType);
int nextHandle();
}  // namespace detail

}  // namespace orb::objects
