// Element and attribute names stored once per tree.
//
// A page names the same few elements and attributes thousands of times, and a name is never
// changed once stored, so every node may point at one copy: the tree is smaller and a name
// costs a look-up instead of an allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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
  // Asked for every tag of a page: here, so that the look-up needs no call.
  std::size_t SlotOf(const char* name, std::size_t length) const {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < length; ++i) {
      hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
    }
    return (hash ^ (hash >> 16)) & (slots_.size() - 1);
  }
  static char* Match(char* stored, const char* name, std::size_t length) {
    if (stored == nullptr) return nullptr;
    // Names are short: a byte loop beats a call. The stored copy ends with a NUL, which no
    // name has, so a longer stored name differs at `length` at the latest.
    std::size_t i = 0;
    while (i < length && stored[i] == name[i]) ++i;
    return i == length && stored[length] == '\0' ? stored : nullptr;
  }

  // A cache rather than a set: a name that collides with another is simply stored again.
  std::array<char*, 256> slots_{};
};

}  // namespace kestrel
