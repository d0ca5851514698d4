/*
 * Records each drawing call on the caller's thread as a fixed-size record followed by its text,
 * packs the records into blocks, and hands full blocks to a second thread that replays them in
 * order on the wrapped canvas. Blocks move from filling_ to the handed_ queue to spare_ and back,
 * all under mutex_ and changed_. blocks_ caps how many blocks exist, so the caller waits when the
 * thread falls behind. The first exception a replayed call throws goes into failure_, which stops
 * further replay and is rethrown on the caller's side by HandOn, ThrowIfFailed or Finish.
 * SizeOfControl needs an answer, so it waits for every earlier call before asking the target
 * itself.
 */
#include "cli/canvas_thread.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrel {

namespace {

// Calls are handed on a block at a time: a block holds about a thousand calls, and a walk that
// gets this many blocks ahead of the thread waits for one to come back.
constexpr std::size_t kBlockBytes = 64 * 1024;
// Caps blocks_. HandOn blocks the caller when this many blocks exist and none is spare, which
// bounds the memory held by calls still waiting to be made.
constexpr std::size_t kMostBlocks = 4;

// The tag Make switches on. There is one tag for each canvas slot except control_size, which is
// answered directly instead of being queued.
enum class Call : std::uint8_t {
  TabbedText,
  OpaqueText,
  PlainText,
  OverstrikeText,
  DrawLine,
  TextColour,
  BackgroundColour,
  SelectWhitePen,
  RestorePen,
  Caption,
  MoveControl,
  VerticalRange,
  VerticalPosition,
  ScrollView,
  UpdateView,
  FocusView,
};

}  // namespace

// Followed in the block by its text.
struct CanvasThread::Record {
  Call call;
  LineKind kind;
  int a, b, c, d;  // x, y and the two more numbers of the call, in its order
  // Used only by OpaqueText; zero for every other call.
  PixelRectangle clear;
  Colour colour;
  // Used only by MoveControl; the handle is passed through untouched.
  void* control;
  // The count of text bytes copied right after the record. Make uses it both to view the text and
  // to find where the next record starts.
  std::size_t text_length;
};

namespace {

using Record = CanvasThread::Record;

// Rounds up to a multiple of Record's alignment, so each record's offset stays a multiple of it.
// The mask works because alignments are powers of two. For example, with an alignment of 8, a size
// of 70 becomes (70+7)&~7 = 72.
constexpr std::size_t Aligned(std::size_t size) {
  return (size + alignof(Record) - 1) & ~(alignof(Record) - 1);
}

// The record is value-initialised, so fields a call does not use (kind, clear, colour, control)
// are zero rather than indeterminate when the whole struct is copied into a block.
Record RecordOf(Call call, int a = 0, int b = 0, int c = 0, int d = 0) {
  Record record{};
  record.call = call;
  record.a = a;
  record.b = b;
  record.c = c;
  record.d = d;
  return record;
}

}  // namespace

CanvasThread::CanvasThread(const Canvas& target) : target_(target) {
  // Run starts at once and sleeps on changed_ until a block is handed on or stopping_ is set.
  thread_ = std::thread([this] { Run(); });
}

CanvasThread::~CanvasThread() {
  // After Finish has joined the thread there is nothing left to stop.
  if (!thread_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Run exits only when handed_ is also empty, so blocks already handed on are still processed.
    // Calls still in filling_ are never handed on here; Finish hands them on first.
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

Canvas CanvasThread::canvas() {
  // context is this object, so each static slot gets it back through Of. The returned canvas must
  // not be used after this object is destroyed.
  return Canvas{.context = this,
                .tabbed_text = TabbedText,
                .opaque_text = OpaqueText,
                .plain_text = PlainText,
                .overstrike_text = OverstrikeText,
                .draw_line = DrawLine,
                .set_text_colour = SetTextColour,
                .set_background_colour = SetBackgroundColour,
                .select_white_pen = SelectWhitePen,
                .restore_pen = RestorePen,
                .set_caption = SetCaption,
                .control_size = SizeOfControl,
                .move_control = MoveControl,
                .set_vertical_range = SetVerticalRange,
                .set_vertical_position = SetVerticalPosition,
                .scroll_view = ScrollView,
                .update_view = UpdateView,
                .focus_view = FocusView};
}

void CanvasThread::Finish() {
  // The order matters. First every call is handed on and made; then the thread is stopped and
  // joined, so it no longer touches target_ or pens_; only then is a stored failure rethrown.
  WaitUntilMade();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  ThrowIfFailed();
}

// The caller's side.

char* CanvasThread::Room(std::size_t size) {
  // The first call finds capacity 0 and so gets its first block through HandOn.
  if (filling_.capacity - filling_.used < size) {
    HandOn();
    // Example: a caption of 100000 bytes needs more than kBlockBytes. The block HandOn returned
    // gets a buffer of exactly that size, and the next Push finds no room and hands it on. The
    // larger buffer is later reused from spare_.
    if (filling_.capacity < size) {
      // A text longer than a block goes in a block of its own size.
      filling_.bytes = std::make_unique_for_overwrite<char[]>(size);
      filling_.capacity = size;
    }
  }
  // The pointer stays valid only until the next Room, which may hand the block on.
  char* at = filling_.bytes.get() + filling_.used;
  filling_.used += size;
  return at;
}

void CanvasThread::HandOn() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A filled block goes to the thread. A block that was allocated but never written goes straight
  // back to spare_, so it is not lost from the count in blocks_.
  if (filling_.used > 0) {
    handed_.push_back(std::move(filling_));
    changed_.notify_all();
  } else if (filling_.bytes != nullptr) {
    spare_.push_back(std::move(filling_));
  }
  // filling_ is left empty before the wait, so if the rethrow below fires there is no moved-from
  // block left to hand on twice.
  filling_ = Block{};
  // Wakes when Run returns a block to spare_, or when a failure is stored, so a caller never waits
  // for a thread that has stopped making calls.
  changed_.wait(lock, [&] { return !spare_.empty() || blocks_ < kMostBlocks || failure_; });
  // The caller's current call fails with the exception the target threw. The record it was about
  // to write is dropped.
  if (failure_ != nullptr) std::rethrow_exception(failure_);
  if (!spare_.empty()) {
    filling_ = std::move(spare_.back());
    spare_.pop_back();
    // Run has already cleared used; resetting it again keeps the rule that a filling block starts
    // empty.
    filling_.used = 0;
    return;
  }
  // A new block is allocated only while fewer than kMostBlocks exist, counting the one being
  // filled.
  ++blocks_;
  filling_.bytes = std::make_unique_for_overwrite<char[]>(kBlockBytes);
  filling_.capacity = kBlockBytes;
}

void CanvasThread::WaitUntilMade() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A partly filled block is handed on, so the wait below covers every call pushed so far.
  if (filling_.used > 0) {
    handed_.push_back(std::move(filling_));
    filling_ = Block{};
    changed_.notify_all();
  }
  // making_ covers the block the thread has taken off the queue but not finished yet. Failures are
  // not rethrown here; callers follow with ThrowIfFailed.
  changed_.wait(lock, [&] { return handed_.empty() && !making_; });
}

void CanvasThread::ThrowIfFailed() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (failure_ != nullptr) std::rethrow_exception(failure_);
}

// The thread's side.

void CanvasThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The lock is held everywhere except while a block's calls are made.
    changed_.wait(lock, [&] { return !handed_.empty() || stopping_; });
    // The thread returns only when stopping and nothing is queued, so every handed block is either
    // made or skipped before it exits.
    if (handed_.empty()) return;
    Block block = std::move(handed_.front());
    handed_.pop_front();
    // making_ is set before unlocking, so WaitUntilMade cannot see an empty queue while this block
    // is still in flight.
    making_ = true;
    // After a call that threw, none is made: the walk's output ends where it did.
    const bool make = failure_ == nullptr;
    // The lock is released so the caller can keep filling and handing on blocks while the target
    // works.
    lock.unlock();
    std::exception_ptr thrown;
    if (make) {
      try {
        Make(block);
      } catch (...) {
        thrown = std::current_exception();
      }
    }
    lock.lock();
    if (thrown != nullptr) failure_ = thrown;
    making_ = false;
    // The block is recycled even when it was skipped or threw. The notify wakes HandOn waiting for
    // a spare block, and WaitUntilMade.
    block.used = 0;
    spare_.push_back(std::move(block));
    changed_.notify_all();
  }
}

void CanvasThread::Make(const Block& block) {
  const Canvas& target = target_;
  void* const context = target.context;
  std::size_t at = 0;
  // Each step advances by the same aligned size that Push reserved, so records are read back
  // exactly where they were written.
  while (at < block.used) {
    Record record;
    // The record is copied out rather than read in place from the char buffer.
    std::memcpy(&record, block.bytes.get() + at, sizeof record);
    // The view points into the block, which is reused once Make returns, so the target sees the
    // text only for the length of its call.
    const std::string_view text(block.bytes.get() + at + sizeof record, record.text_length);
    at += Aligned(sizeof record + record.text_length);
    switch (record.call) {
      case Call::TabbedText:
        target.tabbed_text(context, record.a, record.b, text, record.c, record.d);
        break;
      case Call::OpaqueText:
        target.opaque_text(context, record.a, record.b, text, record.clear);
        break;
      case Call::PlainText:
        target.plain_text(context, record.a, record.b, text);
        break;
      case Call::OverstrikeText:
        target.overstrike_text(context, record.a, record.b, text);
        break;
      case Call::DrawLine:
        target.draw_line(context, record.kind, record.a, record.b, record.c);
        break;
      case Call::TextColour:
        target.set_text_colour(context, record.colour);
        break;
      case Call::BackgroundColour:
        target.set_background_colour(context, record.colour);
        break;
      case Call::SelectWhitePen:
        // The pen the target returns is kept for the RestorePen that follows. Nested selects and
        // restores pair up last in, first out.
        pens_.push_back(target.select_white_pen(context));
        break;
      case Call::RestorePen: {
        // A RestorePen with no select before it passes nullptr to the target.
        void* previous = nullptr;
        if (!pens_.empty()) {
          previous = pens_.back();
          pens_.pop_back();
        }
        target.restore_pen(context, previous);
        break;
      }
      case Call::Caption:
        target.set_caption(context, text);
        break;
      case Call::MoveControl:
        target.move_control(context, record.control, record.a, record.b);
        break;
      case Call::VerticalRange:
        target.set_vertical_range(context, record.a);
        break;
      case Call::VerticalPosition:
        target.set_vertical_position(context, record.a);
        break;
      case Call::ScrollView:
        target.scroll_view(context, record.a);
        break;
      case Call::UpdateView:
        target.update_view(context);
        break;
      case Call::FocusView:
        target.focus_view(context);
        break;
    }
  }
}

// The slots: each writes its call into the block being filled.

void CanvasThread::Push(Record record, std::string_view text) {
  // The padding bytes between the end of the text and the aligned size are reserved but not
  // written.
  record.text_length = text.size();
  char* at = Room(Aligned(sizeof record + text.size()));
  std::memcpy(at, &record, sizeof record);
  if (!text.empty()) std::memcpy(at + sizeof record, text.data(), text.size());
}

void CanvasThread::TabbedText(void* context, int x, int y, std::string_view text,
                              int tab_spacing, int tab_origin) {
  Of(context).Push(RecordOf(Call::TabbedText, x, y, tab_spacing, tab_origin), text);
}

void CanvasThread::OpaqueText(void* context, int x, int y, std::string_view text,
                              const PixelRectangle& clear) {
  Record record = RecordOf(Call::OpaqueText, x, y);
  record.clear = clear;
  Of(context).Push(record, text);
}

void CanvasThread::PlainText(void* context, int x, int y, std::string_view text) {
  Of(context).Push(RecordOf(Call::PlainText, x, y), text);
}

void CanvasThread::OverstrikeText(void* context, int x, int y, std::string_view text) {
  Of(context).Push(RecordOf(Call::OverstrikeText, x, y), text);
}

void CanvasThread::DrawLine(void* context, LineKind kind, int x1, int x2, int y) {
  // x1, x2 and y travel in a, b and c, and Make passes them back in that order.
  Record record = RecordOf(Call::DrawLine, x1, x2, y);
  record.kind = kind;
  Of(context).Push(record, {});
}

void CanvasThread::SetTextColour(void* context, Colour colour) {
  Record record = RecordOf(Call::TextColour);
  record.colour = colour;
  Of(context).Push(record, {});
}

void CanvasThread::SetBackgroundColour(void* context, Colour colour) {
  Record record = RecordOf(Call::BackgroundColour);
  record.colour = colour;
  Of(context).Push(record, {});
}

// The pen the target had is known only on the thread, which keeps it for the restore_pen that
// follows; the walk gets a token that only has to be handed back.
void* CanvasThread::SelectWhitePen(void* context) {
  Of(context).Push(RecordOf(Call::SelectWhitePen), {});
  // The real pen is known only on the thread, so the walk gets context as a token. RestorePen
  // ignores the token it gets back.
  return context;
}

void CanvasThread::RestorePen(void* context, void*) {
  Of(context).Push(RecordOf(Call::RestorePen), {});
}

void CanvasThread::SetCaption(void* context, std::string_view text) {
  Of(context).Push(RecordOf(Call::Caption), text);
}

ControlSize CanvasThread::SizeOfControl(void* context, void* control) {
  CanvasThread& self = Of(context);
  // Draining first means the thread is idle and nothing is queued, so the target is called here on
  // the caller's thread without overlapping any other call, and it answers with every earlier move
  // already made.
  self.WaitUntilMade();
  self.ThrowIfFailed();
  return self.target_.control_size(self.target_.context, control);
}

void CanvasThread::MoveControl(void* context, void* control, int x, int y) {
  Record record = RecordOf(Call::MoveControl, x, y);
  record.control = control;
  Of(context).Push(record, {});
}

void CanvasThread::SetVerticalRange(void* context, int maximum) {
  // The maximum travels in a; VerticalPosition and ScrollView use a the same way.
  Of(context).Push(RecordOf(Call::VerticalRange, maximum), {});
}

void CanvasThread::SetVerticalPosition(void* context, int position) {
  Of(context).Push(RecordOf(Call::VerticalPosition, position), {});
}

void CanvasThread::ScrollView(void* context, int dy) {
  Of(context).Push(RecordOf(Call::ScrollView, dy), {});
}

void CanvasThread::UpdateView(void* context) {
  Of(context).Push(RecordOf(Call::UpdateView), {});
}

void CanvasThread::FocusView(void* context) {
  Of(context).Push(RecordOf(Call::FocusView), {});
}

}  // namespace kestrel
