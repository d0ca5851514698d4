#include "document/name_table.h"

#include <cstdint>

namespace kestrel {

char* NameTable::Intern(TreeStorage& storage, const char* name, std::size_t length) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < length; ++i) {
    hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
  }
  char*& slot = slots_[(hash ^ (hash >> 16)) & (slots_.size() - 1)];
  if (slot != nullptr) {
    // Names are short: a byte loop beats a call. The stored copy ends with a NUL, which no
    // name has, so a longer stored name differs at `length` at the latest.
    std::size_t i = 0;
    while (i < length && slot[i] == name[i]) ++i;
    if (i == length && slot[length] == '\0') return slot;
  }
  slot = StorageCopyString(storage, name, length);
  return slot;
}

}  // namespace kestrel
