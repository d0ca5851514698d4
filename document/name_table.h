// Element and attribute names stored once per tree.
//
// A page names the same few elements and attributes thousands of times, and a name is never
// changed once stored, so every node may point at one copy: the tree is smaller and a name
// costs a look-up instead of an allocation.
#pragma once

#include <array>
#include <cstddef>

#include "document/tree_storage.h"

namespace kestrel {

class NameTable {
 public:
  // The stored copy of the `length` bytes at `name` (a name has no NUL), made now unless this
  // table holds one from earlier. Names are told apart byte for byte: "A" and "a" are two.
  // Throws std::bad_alloc when a new copy cannot be made.
  char* Intern(TreeStorage& storage, const char* name, std::size_t length);

  // The copy Intern would return now without storing anything, or null when it would store
  // one: a look-up that cannot fail.
  char* Find(const char* name, std::size_t length) const {
    return Match(slots_[SlotOf(name, length)], name, length);
  }

 private:
  std::size_t SlotOf(const char* name, std::size_t length) const;
  static char* Match(char* stored, const char* name, std::size_t length);

  // A cache rather than a set: a name that collides with another is simply stored again.
  std::array<char*, 256> slots_{};
};

}  // namespace kestrel
