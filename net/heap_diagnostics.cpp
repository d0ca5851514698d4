#include "net/heap_diagnostics.h"

#include "document/heap_check.h"
#include "feedback/feedback.h"

namespace kestrel {

namespace {

// "ヒープが存在しない" and "ヒープに問題がある" in Shift_JIS, written out byte by byte rather
// than converted when shown: converting allocates, and the heap is in doubt.
constexpr std::string_view kNoHeapText =
    "\x83\x71\x81\x5b\x83\x76\x82\xaa\x91\xb6\x8d\xdd\x82\xb5\x82\xc8\x82\xa2";
constexpr std::string_view kDamagedHeapText =
    "\x83\x71\x81\x5b\x83\x76\x82\xc9\x96\xe2\x91\xe8\x82\xaa\x82\xa0\x82\xe9";

}  // namespace

std::string_view HeapStateMessage(HeapState state) {
  switch (state) {
    case HeapState::Intact:
      return {};
    case HeapState::Missing:
      return kNoHeapText;
    case HeapState::Damaged:
      return kDamagedHeapText;
  }
  return kDamagedHeapText;
}

void ReportHeapState(HeapState state) {
  if (state == HeapState::Intact) return;
  ShowMessageBox(HeapStateMessage(state), kProductName, BoxButtons::Ok);
}

void CheckHeapAtCheckpoint(std::string_view) { ReportHeapState(CheckAllocatorHeap()); }

void InstallAllocatorHeapCheck() { InstallHeapCheck(CheckHeapAtCheckpoint); }

}  // namespace kestrel
