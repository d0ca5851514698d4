/*
 * Applies the scroll arithmetic to the view window and the shared ShellState. UpdateScrollRanges
 * recomputes the maxima from the document and the view metrics, pulls Top and Left back inside
 * them and sets both scroll bars. ScrollLines and ScrollColumns then move by the limited deltas,
 * shifting the existing pixels for short moves and repainting everything for long ones. The
 * ...ByBar forms first rebuild the thumb position from the bar. Because the deltas are limited by
 * the stored maxima, the ranges must be updated after the document or view size changes.
 */
#include "shell/scrolling.h"

#include <windows.h>

#include <algorithm>

#include "shell/oem_font_drawing.h"
#include "shell/scroll_ranges.h"
#include "shell/shell_state.h"

namespace kestrel {

namespace {

// A scroll message's 16-bit position word, made whole from the bar's tracking position.
int BarPosition(int bar, int code, int message_position) {
  const ShellState& shell = Shell();
  // Only thumb codes carry a position; every other code passes through unchanged.
  if ((code != ScrollThumbPosition && code != ScrollThumbTrack) || shell.ViewWindow == nullptr) {
    return message_position;
  }
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  // If the bar cannot be read, the 16-bit word is all there is.
  if (!GetScrollInfo(shell.ViewWindow, bar, &info)) return message_position;
  return FullThumbPosition(message_position, info.nTrackPos);
}

}  // namespace

void UpdateScrollRanges() {
  ShellState& shell = Shell();
  if (shell.ViewWindow == nullptr) return;
  const ViewMetrics& metrics = shell.Metrics;
  ScrollState& scroll = shell.Scroll;
  // Kept so that a clamp that moves the columns can be detected and repainted.
  const std::int32_t previous_left = scroll.Left;

  ScrollRangeInput input;
  input.Wrap = shell.Options.Wrap != 0;
  input.RenderedPage = ShowsLaidOutPage(shell.Options.Mode, shell.Doc->Tree.TreeRoot);
  input.ViewWidth = metrics.viewWidth;
  input.ViewHeight = metrics.viewHeight;
  input.CharW = metrics.charW;
  input.LinePitch = metrics.linePitch;
  const ScrollRanges ranges = ComputeScrollRanges(shell.Doc->Lines, input);
  scroll.VerticalMaximum = ranges.VerticalMaximum;
  scroll.HorizontalMaximum = ranges.HorizontalMaximum;
  // Without wrapping, WrapWidth and WrappedRows keep their last values.
  if (input.Wrap) {
    scroll.WrapWidth = ranges.WrapWidth;
    scroll.WrappedRows = ranges.WrappedRows;
  }

  // A smaller document or larger window can leave Top past the new maximum. It is clamped before
  // the bar is set, so the thumb position lies inside the range.
  if (scroll.Top > scroll.VerticalMaximum) scroll.Top = scroll.VerticalMaximum;
  SetScrollRange(shell.ViewWindow, SB_VERT, 0, scroll.VerticalMaximum, FALSE);
  SetScrollPos(shell.ViewWindow, SB_VERT, scroll.Top, TRUE);
  if (scroll.Left > scroll.HorizontalMaximum) scroll.Left = scroll.HorizontalMaximum;
  SetScrollRange(shell.ViewWindow, SB_HORZ, 0, scroll.HorizontalMaximum, FALSE);
  SetScrollPos(shell.ViewWindow, SB_HORZ, scroll.Left, TRUE);

  // Pulling Left back leaves every painted column out of place, so the whole view is redrawn.
  if (scroll.Left != previous_left) InvalidateRect(shell.ViewWindow, nullptr, TRUE);
}

void ScrollLines(int code, int position) {
  ShellState& shell = Shell();
  ScrollState& scroll = shell.Scroll;
  const int window_lines = WindowLines(shell.Metrics.viewHeight, shell.Metrics.linePitch);
  const std::int32_t delta = LineScrollDelta(code, position, scroll, window_lines);
  if (delta != 0 && shell.ViewWindow != nullptr) {
    scroll.Top += delta;
    // A jump of more than a window keeps none of the picture: repaint it all, and the pixel
    // distance of a long jump never has to be worked out.
    if (delta > window_lines || delta < -window_lines) {
      InvalidateRect(shell.ViewWindow, nullptr, TRUE);
    } else {
      // A move down of 3 lines at pitch 16 shifts the pixels up 48. ScrollWindow invalidates the
      // exposed band, and UpdateWindow paints it at once.
      ScrollWindow(shell.ViewWindow, 0, -shell.Metrics.linePitch * delta, nullptr, nullptr);
    }
    SetScrollPos(shell.ViewWindow, SB_VERT, scroll.Top, TRUE);
    UpdateWindow(shell.ViewWindow);
  }
  // Runs even when nothing moved, so a scroll request at an edge still redraws the display.
  shell.PositionDisplay = PositionText(scroll.Top, window_lines);
  DrawPositionDisplay();
}

void ScrollLinesByBar(int code, int message_position) {
  ScrollLines(code, BarPosition(SB_VERT, code, message_position));
}

void ScrollColumnsByBar(int code, int message_position) {
  ScrollColumns(code, BarPosition(SB_HORZ, code, message_position));
}

// Unlike ScrollLines, this leaves the position display alone and returns early when there is no
// move.
void ScrollColumns(int code, int position) {
  ShellState& shell = Shell();
  ScrollState& scroll = shell.Scroll;
  const std::int32_t delta = ColumnScrollDelta(code, position, scroll);
  if (delta == 0 || shell.ViewWindow == nullptr) return;
  scroll.Left += delta;
  const int view_columns = shell.Metrics.viewWidth / std::max(shell.Metrics.charW, 1);
  if (delta > view_columns || delta < -view_columns) {
    InvalidateRect(shell.ViewWindow, nullptr, TRUE);
  } else {
    ScrollWindow(shell.ViewWindow, -shell.Metrics.charW * delta, 0, nullptr, nullptr);
  }
  SetScrollPos(shell.ViewWindow, SB_HORZ, scroll.Left, TRUE);
  UpdateWindow(shell.ViewWindow);
}

void DrawPositionDisplay() {
  const ShellState& shell = Shell();
  if (shell.MainWindow == nullptr || shell.PositionDisplay.empty()) return;
  const ViewMetrics& metrics = shell.Metrics;
  DrawInOemFont(shell.MainWindow, [&](HDC device) {
    SetTextColor(device, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(device, GetSysColor(COLOR_BTNFACE));
    // The display sits twelve characters in from the right edge, centred in the band: with barH 30
    // and charH 12, y is 9.
    TextOutA(device, metrics.mainWidth - 12 * metrics.charW, (metrics.barH - metrics.charH) / 2,
             shell.PositionDisplay.data(), static_cast<int>(shell.PositionDisplay.size()));
  });
}

}  // namespace kestrel
