/*
 * Maps the C runtime's _heapchk result onto HeapState for the Windows build.
 */
#include <malloc.h>

#include "net/heap_diagnostics.h"

namespace kestrel {

HeapState CheckAllocatorHeap() {
  switch (_heapchk()) {
    case _HEAPOK:
      return HeapState::Intact;
    case _HEAPEMPTY:
      return HeapState::Missing;
    // Every other result of the heap walk counts as damage.
    default:
      return HeapState::Damaged;
  }
}

}  // namespace kestrel
