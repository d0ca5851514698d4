/*
 * Reuses the slot's matching copy, else stores a new copy over the slot.
 */
#include "document/name_table.h"

namespace kestrel {

char* NameTable::Intern(TreeStorage& storage, const char* name, std::size_t length) {
  char*& slot = slots_[SlotOf(name, length)];
  if (char* stored = Match(slot, name, length)) return stored;
  slot = StorageCopyString(storage, name, length);
  return slot;
}

}  // namespace kestrel
