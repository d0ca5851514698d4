// The back history: the addresses of the last sixteen pages shown, in a ring.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrel {

inline constexpr int kHistorySlots = 16;

struct HistorySlot {
  std::string Address;         // the canonical address of a page shown; empty: never used
  std::int32_t SavedLine = 0;  // the view's top line when the page was left
};

// The ring has no bottom: after more than sixteen loads the oldest slots are reused, and going
// back sixteen times from the newest page comes round to it again.
struct HistoryRing {
  std::array<HistorySlot, kHistorySlots> Slots{};
  int Current = -1;  // the slot of the page shown; -1 before the first load
};

// A new load begins: the page being left remembers `top_line` (when there is one) and the ring
// moves on to the next slot, which the load fills only if it shows a page.
void AdvanceHistory(HistoryRing& ring, std::int32_t top_line);

// Moves to the slot before the current one (15 before 0) when that slot holds an address and
// returns it; otherwise leaves the ring as it was and returns null. Before the first load
// there is nothing to go back to.
const HistorySlot* StepToPrevious(HistoryRing& ring);

// The current slot, or null before the first load.
HistorySlot* CurrentSlot(HistoryRing& ring);

}  // namespace kestrel
