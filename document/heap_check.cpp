/*
 * Holds one global check function; HeapCheck runs it when one is set, and InstallHeapCheck swaps
 * it, returning the previous one.
 */
#include "document/heap_check.h"

namespace kestrel {

namespace {
HeapCheckFunction current = nullptr;
}  // namespace

HeapCheckFunction InstallHeapCheck(HeapCheckFunction check) {
  HeapCheckFunction previous = current;
  current = check;
  return previous;
}

void HeapCheck(std::string_view label) {
  if (current != nullptr) current(label);
}

}  // namespace kestrel
