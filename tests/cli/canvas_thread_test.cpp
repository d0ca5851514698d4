#include "cli/canvas_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "render/recorder_canvas.h"

namespace kestrel {
namespace {

int handle_a = 0;
int handle_b = 0;

// Every slot, in the order a paint might make them: texts long and short (one longer than a
// block of calls), pens selected inside each other, controls sized between their moves, and
// enough calls that the blocks go round several times.
void PaintWith(const Canvas& canvas) {
  const std::string long_text(200 * 1024, 'x');
  for (int round = 0; round < 2000; ++round) {
    const int y = round * 16;
    canvas.set_text_colour(canvas.context, Rgb(round % 256, 0, 0));
    canvas.set_background_colour(canvas.context, Rgb(0, 0, round % 256));
    canvas.tabbed_text(canvas.context, 8, y, "tab\there " + std::to_string(round), 64, 8);
    canvas.plain_text(canvas.context, 16, y, "plain");
    canvas.overstrike_text(canvas.context, 17, y, "bold");
    canvas.opaque_text(canvas.context, 24, y, "opaque", {0, y, 80, y + 16});
    canvas.draw_line(canvas.context, LineKind::Underline, 8, 40, y + 14);
    if (round % 500 == 0) {
      void* outer = canvas.select_white_pen(canvas.context);
      void* inner = canvas.select_white_pen(canvas.context);
      canvas.draw_line(canvas.context, LineKind::Rule, 0, 80, y + 8);
      canvas.restore_pen(canvas.context, inner);
      canvas.restore_pen(canvas.context, outer);
      canvas.plain_text(canvas.context, 0, y, long_text);
      canvas.plain_text(canvas.context, 0, y, "");
    }
    if (round % 300 == 0) {
      canvas.move_control(canvas.context, &handle_a, 8, y);
      const ControlSize size = canvas.control_size(canvas.context, &handle_a);
      canvas.move_control(canvas.context, &handle_b, size.width, y + size.height);
      canvas.control_size(canvas.context, &handle_b);
    }
  }
  canvas.set_caption(canvas.context, "caption");
  canvas.set_vertical_range(canvas.context, 400);
  canvas.set_vertical_position(canvas.context, 300);
  canvas.scroll_view(canvas.context, 16);
  canvas.update_view(canvas.context);
  canvas.focus_view(canvas.context);
}

TEST(CanvasThread, MakesEveryCallOnTheCanvasItWrapsInOrder) {
  RecorderCanvas direct;
  direct.ControlSizes[&handle_a] = {120, 20};
  PaintWith(RecorderCanvasOf(direct));

  RecorderCanvas wrapped;
  wrapped.ControlSizes[&handle_a] = {120, 20};
  CanvasThread thread(RecorderCanvasOf(wrapped));
  PaintWith(thread.canvas());
  thread.Finish();

  ASSERT_EQ(wrapped.Calls.size(), direct.Calls.size());
  for (std::size_t i = 0; i < direct.Calls.size(); ++i) {
    // The long texts are compared without being printed whole.
    ASSERT_EQ(wrapped.Calls[i].substr(0, 200), direct.Calls[i].substr(0, 200)) << "call " << i;
    ASSERT_TRUE(wrapped.Calls[i] == direct.Calls[i]) << "call " << i;
  }
  // The size answered is the target's: the second control was moved by it.
  EXPECT_NE(std::find_if(direct.Calls.begin(), direct.Calls.end(),
                         [](const std::string& call) {
                           return call.starts_with("move ") && call.ends_with(" 120,20");
                         }),
            direct.Calls.end());
}

// A call that throws on the thread (a row the memory cannot hold) ends the calls there: the
// painter sees the same exception from a later call or from Finish, and nothing after the
// failed call reaches the canvas.
struct FailingCanvas {
  RecorderCanvas recorder;
  int texts_before_failure = 0;
};

TEST(CanvasThread, ACallThatThrowsEndsTheCallsAndReachesThePainter) {
  FailingCanvas failing;
  failing.texts_before_failure = 700;
  // Only plain_text is called here.
  Canvas target = RecorderCanvasOf(failing.recorder);
  target.context = &failing;
  target.plain_text = [](void* context, int x, int y, std::string_view text) {
    auto& self = *static_cast<FailingCanvas*>(context);
    if (self.texts_before_failure-- == 0) throw std::bad_alloc();
    RecorderCanvasOf(self.recorder).plain_text(&self.recorder, x, y, text);
  };

  bool thrown = false;
  {
    CanvasThread thread(target);
    const Canvas canvas = thread.canvas();
    try {
      for (int i = 0; i < 100000; ++i) canvas.plain_text(canvas.context, 0, i, "row");
      thread.Finish();
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
  }
  EXPECT_TRUE(thrown);
  ASSERT_EQ(failing.recorder.Calls.size(), 700u);
  EXPECT_EQ(failing.recorder.Calls.back(), "plain 0,699 \"row\"");
}

}  // namespace
}  // namespace kestrel
