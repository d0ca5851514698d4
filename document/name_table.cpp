#include "document/name_table.h"

#include <cstdint>

namespace kestrel {

std::size_t NameTable::SlotOf(const char* name, std::size_t length) const {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < length; ++i) {
    hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
  }
  return (hash ^ (hash >> 16)) & (slots_.size() - 1);
}

char* NameTable::Match(char* stored, const char* name, std::size_t length) {
  if (stored == nullptr) return nullptr;
  // Names are short: a byte loop beats a call. The stored copy ends with a NUL, which no
  // name has, so a longer stored name differs at `length` at the latest.
  std::size_t i = 0;
  while (i < length && stored[i] == name[i]) ++i;
  return i == length && stored[length] == '\0' ? stored : nullptr;
}

char* NameTable::Intern(TreeStorage& storage, const char* name, std::size_t length) {
  char*& slot = slots_[SlotOf(name, length)];
  if (char* stored = Match(slot, name, length)) return stored;
  slot = StorageCopyString(storage, name, length);
  return slot;
}

}  // namespace kestrel
