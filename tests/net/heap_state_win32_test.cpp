// The C runtime's heap walk behind the checkpoints, on a heap really damaged: the header of a
// block is overwritten, the checkpoint runs, and the header is put back before anything else
// touches the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "document/heap_check.h"
#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "net/heap_diagnostics.h"

namespace kestrel {
namespace {

// Message boxes recorded without allocating: the heap is damaged while they are shown.
struct BoxRecord {
  int boxes = 0;
  char caption[32] = {};
  char text[64] = {};
};
BoxRecord box_record;

BoxAnswer RecordBox(void*, std::string_view caption, std::string_view text, BoxButtons) {
  ++box_record.boxes;
  std::memcpy(box_record.caption, caption.data(), std::min(caption.size(), sizeof box_record.caption - 1));
  std::memcpy(box_record.text, text.data(), std::min(text.size(), sizeof box_record.text - 1));
  return BoxAnswer::Ok;
}

Feedback BoxRecorder() {
  Feedback table = SilentFeedback(nullptr);
  table.message_box = RecordBox;
  table.fatal_exit = [](void*, int code) { std::_Exit(code); };
  return table;
}
const Feedback kBoxRecorder = BoxRecorder();

TEST(HeapStateWin32, AnIntactHeapIsIntact) { EXPECT_EQ(CheckAllocatorHeap(), HeapState::Intact); }

TEST(HeapStateWin32, ADamagedBlockHeaderIsReportedAtTheCheckpoint) {
  // Two blocks of a size the runtime places one after the other: what lies between the end of
  // the first and the start of the second is the second one's header.
  constexpr std::size_t kSize = 5000;
  char* first = static_cast<char*>(std::malloc(kSize));
  char* second = static_cast<char*>(std::malloc(kSize));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::ptrdiff_t gap = second - (first + kSize);
  ASSERT_GT(gap, 0) << "the blocks are not neighbours";
  ASSERT_LE(gap, 64) << "the blocks are not neighbours";

  const Feedback* previous_feedback = InstallFeedback(&kBoxRecorder);
  const HeapCheckFunction previous_check = InstallHeapCheck(nullptr);
  InstallAllocatorHeapCheck();
  box_record = {};
  unsigned char header[64];
  std::memcpy(header, first + kSize, static_cast<std::size_t>(gap));
  std::memset(first + kSize, 0xAB, static_cast<std::size_t>(gap));
  HeapCheck("html_end");
  std::memcpy(first + kSize, header, static_cast<std::size_t>(gap));
  InstallHeapCheck(previous_check);
  InstallFeedback(previous_feedback);

  EXPECT_EQ(CheckAllocatorHeap(), HeapState::Intact) << "the header was put back";
  std::free(second);
  std::free(first);
  EXPECT_EQ(box_record.boxes, 1);
  EXPECT_STREQ(box_record.caption, "Kestrel");
  EXPECT_EQ(std::string_view(box_record.text), HeapStateMessage(HeapState::Damaged));
}

}  // namespace
}  // namespace kestrel
