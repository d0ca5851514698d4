// A canvas whose calls are made on a second thread, in order, on the canvas it wraps.
//
// kestrel-dump's grid canvas fills cells and its rows are turned into output as the page walk
// draws: about as much work as the walk itself. With the calls handed on in blocks, the walk
// lays out on the caller's thread while the other fills the cells and writes the rows. A call
// that answers (a control's size) first waits until every call before it has been made.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "render/canvas.h"

namespace kestrel {

class CanvasThread {
 public:
  // Starts the thread that makes the calls on `target`, which must outlive this. Throws
  // std::system_error when no thread can be started.
  explicit CanvasThread(const Canvas& target);
  // Waits for the calls handed on so far; an exception one of them threw is lost.
  ~CanvasThread();

  CanvasThread(const CanvasThread&) = delete;
  CanvasThread& operator=(const CanvasThread&) = delete;

  // The canvas to paint with. Its calls return at once; a call on `target` that throws makes
  // a later call on this canvas (or Finish) throw the same exception, and no call after it is
  // made on `target`.
  Canvas canvas();

  // Waits until every call has been made on `target`; then `target` may be used again on
  // this thread. Rethrows what a call threw.
  void Finish();

  // One call as it waits in a block (defined with the thread's code).
  struct Record;

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };

  // The caller's side: `record` and its text into the block being filled.
  void Push(Record record, std::string_view text);
  char* Room(std::size_t size);
  void HandOn();
  void WaitUntilMade();
  void ThrowIfFailed();

  // The thread's side.
  void Run();
  void Make(const Block& block);

  static CanvasThread& Of(void* context) { return *static_cast<CanvasThread*>(context); }
  static void TabbedText(void* context, int x, int y, std::string_view text, int tab_spacing,
                         int tab_origin);
  static void OpaqueText(void* context, int x, int y, std::string_view text,
                         const PixelRectangle& clear);
  static void PlainText(void* context, int x, int y, std::string_view text);
  static void OverstrikeText(void* context, int x, int y, std::string_view text);
  static void DrawLine(void* context, LineKind kind, int x1, int x2, int y);
  static void SetTextColour(void* context, Colour colour);
  static void SetBackgroundColour(void* context, Colour colour);
  static void* SelectWhitePen(void* context);
  static void RestorePen(void* context, void* previous);
  static void SetCaption(void* context, std::string_view text);
  static ControlSize SizeOfControl(void* context, void* control);
  static void MoveControl(void* context, void* control, int x, int y);
  static void SetVerticalRange(void* context, int maximum);
  static void SetVerticalPosition(void* context, int position);
  static void ScrollView(void* context, int dy);
  static void UpdateView(void* context);
  static void FocusView(void* context);

  const Canvas target_;
  Block filling_;  // the caller's

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> handed_;  // filled blocks, oldest first
  std::vector<Block> spare_;  // made blocks, for the caller to fill again
  std::size_t blocks_ = 0;    // all blocks there are, filling_ included
  bool making_ = false;       // the thread is making a block's calls
  bool stopping_ = false;
  std::exception_ptr failure_;
  // The thread's: what each select_white_pen it made returned, for the restore_pen after it.
  std::vector<void*> pens_;

  std::thread thread_;
};

}  // namespace kestrel
