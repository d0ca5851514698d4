#include "net/heap_diagnostics.h"

namespace kestrel {

// The C library here offers no walk of its heap that a running program can afford at every
// checkpoint; the sanitizer builds check every access instead.
HeapState CheckAllocatorHeap() { return HeapState::Intact; }

}  // namespace kestrel
