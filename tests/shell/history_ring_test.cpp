// The back history: sixteen slots in a ring without a bottom, filled by loads and walked back.
#include "shell/history_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

// Loads `count` pages, "page0" first; page k is left at top line 10 * k.
void LoadPages(HistoryRing& ring, int count) {
  for (int page = 0; page < count; ++page) {
    AdvanceHistory(ring, (page - 1) * 10);
    CurrentSlot(ring)->Address = "page" + std::to_string(page);
  }
}

TEST(HistoryRing, BeforeTheFirstLoadThereIsNothingToGoBackTo) {
  HistoryRing ring;
  EXPECT_EQ(CurrentSlot(ring), nullptr);
  EXPECT_EQ(StepToPrevious(ring), nullptr);
  EXPECT_EQ(ring.Current, -1);
  // The first load has no page to leave: its top line is kept nowhere.
  AdvanceHistory(ring, 42);
  EXPECT_EQ(ring.Current, 0);
  ASSERT_NE(CurrentSlot(ring), nullptr);
  for (const HistorySlot& slot : ring.Slots) EXPECT_EQ(slot.SavedLine, 0);
}

TEST(HistoryRing, StepsBackToEachPageAtItsLineUntilAnEmptySlot) {
  struct Step {
    std::string address;  // empty: no step, the ring stays where it was
    int saved_line;
  };
  struct Case {
    int pages;
    int current_after_loads;
    std::vector<Step> steps;
  };
  std::vector<Step> round;
  for (int page = 14; page >= 0; --page) {
    round.push_back({"page" + std::to_string(page), page * 10});
  }
  // Sixteen steps back from the sixteenth page come round to it, never left, so at line 0.
  round.push_back({"page15", 0});
  const Case cases[] = {
      {1, 0, {{"", 0}}},
      {3, 2, {{"page1", 10}, {"page0", 0}, {"", 0}}},
      {16, 15, round},
      // The seventeenth and eighteenth loads reuse the oldest slots.
      {18, 1, {{"page16", 160}, {"page15", 150}, {"page14", 140}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    HistoryRing ring;
    LoadPages(ring, c.pages);
    EXPECT_EQ(ring.Current, c.current_after_loads);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.address);
      const int before = ring.Current;
      const HistorySlot* slot = StepToPrevious(ring);
      if (step.address.empty()) {
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(ring.Current, before);
        continue;
      }
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->Address, step.address);
      EXPECT_EQ(slot->SavedLine, step.saved_line);
      EXPECT_EQ(slot, CurrentSlot(ring));
    }
  }
}

}  // namespace
}  // namespace kestrel
