/*
 * Walks the parent chain to decide ancestry, with a class counting as derived from itself, and
 * looks messages up in the class's own table without visiting its parents.
 */
#include "orbel/objects/class.hpp"

namespace orb::objects {

bool Class::derivesFrom(const Class& other) const {
  for (const Class* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

const Message* Class::find(const std::string& key) const {
  const auto it = messages_.find(key);
  return it == messages_.end() ? nullptr : &it->second;
}

}  // namespace orb::objects
