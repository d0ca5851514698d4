// The heap checkpoints' check: the memory allocator's own consistency check, and the two
// messages a bad result shows.
#pragma once

#include <string_view>

namespace kestrel {

// What the allocator's consistency check found.
enum class HeapState { Intact, Missing, Damaged };

// Platform part (heap_state_win32.cpp, heap_state_posix.cpp): walks the C runtime's heap and
// says what it found. On Windows this is the runtime's _heapchk; where the runtime offers no
// such walk the heap is taken as intact.
HeapState CheckAllocatorHeap();

// The message a state shows (Shift_JIS): "ヒープが存在しない" (there is no heap) for Missing,
// "ヒープに問題がある" (the heap has a problem) for Damaged, empty for Intact. The texts are
// constants: a damaged heap may not survive another allocation.
std::string_view HeapStateMessage(HeapState state);

// Shows HeapStateMessage in a message box captioned "Kestrel" with an OK button, unless the
// heap is intact; the program goes on either way.
void ReportHeapState(HeapState state);

// A checkpoint's check: CheckAllocatorHeap, then ReportHeapState. The label names the place
// in the code; no message shows it.
void CheckHeapAtCheckpoint(std::string_view label);

// Makes every HeapCheck checkpoint run CheckHeapAtCheckpoint (InstallHeapCheck).
void InstallAllocatorHeapCheck();

}  // namespace kestrel
