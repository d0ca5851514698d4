#include "shell/history_ring.h"

namespace kestrel {

void AdvanceHistory(HistoryRing& ring, std::int32_t top_line) {
  if (ring.Current != -1) ring.Slots[ring.Current].SavedLine = top_line;
  ring.Current = (ring.Current + 1) % kHistorySlots;
}

const HistorySlot* StepToPrevious(HistoryRing& ring) {
  // Before the first load the index stays -1, so that the first page still goes to slot 0.
  if (ring.Current == -1) return nullptr;
  const int previous = ring.Current == 0 ? kHistorySlots - 1 : ring.Current - 1;
  if (ring.Slots[previous].Address.empty()) return nullptr;
  ring.Current = previous;
  return &ring.Slots[previous];
}

HistorySlot* CurrentSlot(HistoryRing& ring) {
  return ring.Current == -1 ? nullptr : &ring.Slots[ring.Current];
}

}  // namespace kestrel
