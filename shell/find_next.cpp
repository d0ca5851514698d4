#include "shell/find_next.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "document/find_text.h"
#include "feedback/feedback.h"
#include "render/gdi_canvas.h"
#include "render/paint_context.h"
#include "shell/oem_font_drawing.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

using LineTable = std::array<LineText, kMaxLines>;

std::string_view LineOf(const LineTable& table, std::int32_t index) {
  const char* text = table[static_cast<std::size_t>(index)].get();
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// How the plain view lays a row's text out: one cell a byte, and with a tab width above one
// tabs that move on to the next stop, the stops lying every `spacing` pixels from `origin`.
struct RowLayout {
  int charW;
  int spacing;  // 0: a tab is one cell
  int origin;
};

// Where the plain view leaves off after drawing `text` from `x`. The next stop after a tab is
// worked out as the platform's tabbed drawing does it, so the red lands on the very cells
// the match was painted in, behind any tabs of the row.
std::int64_t AdvanceX(std::int64_t x, std::string_view text, const RowLayout& layout) {
  for (const char byte : text) {
    if (byte == '\t' && layout.spacing > 0) {
      x = layout.origin + ((x - layout.origin) / layout.spacing + 1) * layout.spacing;
    } else {
      x += layout.charW;
    }
  }
  return x;
}

// The top of a row's text, as the plain view draws it: a quarter pitch below the row's top.
std::int64_t RowTextTop(std::int64_t row_in_window, int line_pitch) {
  return (4 * row_in_window + 1) * line_pitch / 4;
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Draws the search string in red over the match, with the view's font and background and the
// plain view's tab rule. A match the scroll range could not bring into the window is not
// drawn.
void DrawMatch(std::int64_t x, std::int64_t row_in_window, std::string_view pattern,
               const RowLayout& layout) {
  ShellState& shell = Shell();
  const ViewMetrics& metrics = shell.Metrics;
  const std::int64_t y = RowTextTop(row_in_window, metrics.linePitch);
  if (row_in_window < 0 || y >= metrics.viewHeight || x >= metrics.viewWidth) return;
  DrawInOemFont(shell.ViewWindow, [&](HDC device) {
    SetTextColor(device, RGB(255, 0, 0));
    SetBkColor(device, GetSysColor(COLOR_WINDOW));
    SetBkMode(device, OPAQUE);
    GdiCanvas gdi{device, shell.MainWindow, shell.ViewWindow};
    const Canvas canvas = GdiCanvasOf(gdi);
    if (layout.spacing > 0) {
      canvas.tabbed_text(canvas.context, ClampToInt(x), ClampToInt(y), pattern, layout.spacing,
                         layout.origin);
    } else {
      canvas.plain_text(canvas.context, ClampToInt(x), ClampToInt(y), pattern);
    }
  });
}

// Scrolls the match into view and draws it red. Wrapped, its row becomes the top row as far
// as the range allows, and a match that runs on into the next row is drawn in both, as the
// rows show it; unwrapped, its line becomes the top line, and the view scrolls sideways so
// that the match starts at the first text column (scrolling to the column behind the match
// would leave all but its last character left of the window).
void ShowMatch(const LineTable& table, std::int32_t line_count, const TextMatch& match,
               std::string_view pattern) {
  ShellState& shell = Shell();
  const ViewMetrics& metrics = shell.Metrics;
  if (shell.ViewWindow == nullptr || metrics.charW <= 0 || metrics.linePitch <= 0) return;
  const std::int32_t tab_width = UsableTabWidth(shell.UserSettings.TabWidth);
  const RowLayout layout{metrics.charW, tab_width > 1 ? tab_width * metrics.charW : 0,
                         metrics.charW};
  const std::string_view line = LineOf(table, match.line);

  if (shell.Options.Wrap == 0) {
    ScrollLines(ScrollThumbPosition, match.line);
    const std::string_view before_match = line.substr(0, match.offset);
    const std::int64_t column =
        (AdvanceX(metrics.charW, before_match, layout) - metrics.charW) / metrics.charW;
    ScrollColumns(ScrollThumbPosition, ClampToInt(column));
    // Paints still pending (the switch from an HTML view, a scroll that did not move) would
    // cover the red again at once.
    UpdateWindow(shell.ViewWindow);
    const std::int64_t line_x = (1 - static_cast<std::int64_t>(shell.Scroll.Left)) * metrics.charW;
    DrawMatch(AdvanceX(line_x, before_match, layout), match.line - shell.Scroll.Top, pattern,
              layout);
    return;
  }

  const std::int32_t wrap_width = shell.Scroll.WrapWidth;
  const WrappedPlace place = WrapPosition(table, line_count, match.line, match.offset, wrap_width);
  ScrollLines(ScrollThumbPosition, ClampToInt(place.row));
  UpdateWindow(shell.ViewWindow);
  std::string_view row_text = line.substr(match.offset - static_cast<std::size_t>(place.column));
  std::size_t column = static_cast<std::size_t>(place.column);
  std::int64_t row = place.row;
  while (!pattern.empty() && !row_text.empty()) {
    const std::size_t row_length = WrappedRowLength(row_text, wrap_width);
    const std::size_t piece = std::min(pattern.size(), row_length - std::min(column, row_length));
    if (piece == 0) break;
    DrawMatch(AdvanceX(metrics.charW, row_text.substr(0, column), layout),
              row - shell.Scroll.Top, pattern.substr(0, piece), layout);
    pattern.remove_prefix(piece);
    row_text.remove_prefix(row_length);
    column = 0;
    ++row;
  }
}

}  // namespace

void FindNextMatch() {
  ShellState& shell = Shell();
  const std::string pattern = shell.UserSettings.SearchString;
  if (pattern.empty()) {
    PostMessageA(shell.MainWindow, WM_COMMAND, CMD_FIND, 0);
    return;
  }
  // The search runs over the lines, which only the source view shows as they are.
  if (IsHtmlMode(shell.Options.Mode)) {
    SendMessageA(shell.MainWindow, WM_COMMAND, CMD_VIEW_SOURCE, 0);
  }
  const LineStore& lines = shell.Doc->Lines;
  const LineTable& table = ViewLines(lines, shell.Options.Mode);
  const FoldCase fold_case = shell.Options.FoldCase != 0 ? FoldCase::On : FoldCase::Off;
  const auto match = FindNext(table, lines.LineCount, pattern, fold_case, shell.FindPosition);
  if (!match) {
    static const std::string not_found = SjisFromUtf8("見つかりません");
    ShowMessageBox(not_found, "KST");
    return;
  }
  ShowMatch(table, lines.LineCount, *match, pattern);
}

}  // namespace kestrel
