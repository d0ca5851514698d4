#include "shell/view_window.h"

#include "render/colour.h"
#include "render/gdi_canvas.h"
#include "render/paint_context.h"
#include "render/plain_view.h"
#include "render/render_page.h"
#include "render/tree_view.h"
#include "shell/link_click.h"
#include "shell/mouse_wheel.h"
#include "shell/open_image.h"
#include "shell/resource_ids.h"
#include "shell/scrolling.h"
#include "shell/submit_form.h"
#include "shell/view_keys.h"

namespace kestrel {

namespace {

// What the dialog manager is told the view wants: arrows, Tab, characters and selection
// (DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_HASSETSEL | DLGC_WANTCHARS).
constexpr LRESULT kViewDialogCode = 0x8B;

PaintContext PaintContextOf(ShellState& shell, const Canvas& canvas) {
  PaintContext paint{};
  paint.canvas = canvas;
  paint.geometry.charW = shell.Metrics.charW;
  paint.geometry.charH = shell.Metrics.charH;
  paint.geometry.linePitch = shell.Metrics.linePitch;
  paint.geometry.viewWidth = shell.Metrics.viewWidth;
  paint.geometry.viewHeight = shell.Metrics.viewHeight;
  PaintSettings& settings = paint.settings;
  settings.Mode = shell.Options.Mode;
  settings.TabWidth = shell.UserSettings.TabWidth;
  settings.Wrap = shell.Options.Wrap != 0;
  settings.Monochrome = shell.UserSettings.Monochrome != 0;
  settings.NoBold = shell.Options.NoBold != 0;
  settings.NoUnderline = shell.Options.NoUnderline != 0;
  settings.NoQuotationColour = shell.Options.NoQuotationColour != 0;
  // The scheme is read at every paint: the user may change the system colours at any time.
  settings.WindowText = GetSysColor(COLOR_WINDOWTEXT);
  settings.Window = GetSysColor(COLOR_WINDOW);
  settings.DarkScheme = IsDarkScheme(settings.WindowText, settings.Window);
  paint.scroll = &shell.Scroll;
  return paint;
}

// The pauses after a paint of the laid-out page are spent laying the rest of it out, a step at
// a time, so that a jump far down (End, the scroll thumb, a search) starts from a checkpoint
// close above its window instead of from the top. A timer message comes only when nothing
// else is waiting, and the system waits at least its least timer interval.
constexpr UINT_PTR kLayoutAheadTimer = 1;
constexpr UINT kLayoutAheadDelay = 1;
// About 4096 lines take a few milliseconds: a key pressed meanwhile waits no longer than that.
constexpr std::int32_t kLayoutAheadLines = 4096;

void ScheduleLayoutAhead(HWND window) {
  SetTimer(window, kLayoutAheadTimer, kLayoutAheadDelay, nullptr);
}

LRESULT OnLayoutAhead(HWND window) {
  KillTimer(window, kLayoutAheadTimer);
  ShellState& shell = Shell();
  Document& doc = *shell.Doc;
  if (doc.Lines.LineCount == 0 || shell.Options.Wrap == 0 ||
      !ShowsLaidOutPage(shell.Options.Mode, doc.Tree.TreeRoot)) {
    return 0;
  }
  // What the user does comes first; the next step waits for the next pause.
  if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) {
    ScheduleLayoutAhead(window);
    return 0;
  }
  GdiCanvas gdi{nullptr, shell.MainWindow, window};
  const PaintContext paint = PaintContextOf(shell, GdiCanvasOf(gdi));
  if (!LayOutAhead(paint, doc.Tree, shell.Checkpoints, kLayoutAheadLines)) {
    ScheduleLayoutAhead(window);
  }
  return 0;
}

LRESULT OnPaint(HWND window, WPARAM wparam, LPARAM lparam) {
  ShellState& shell = Shell();
  Document& doc = *shell.Doc;
  if (doc.Lines.LineCount == 0) return DefWindowProcA(window, WM_PAINT, wparam, lparam);

  PAINTSTRUCT paint_info;
  HDC device = BeginPaint(window, &paint_info);
  HGDIOBJ previous_font = SelectObject(device, GetStockObject(OEM_FIXED_FONT));
  SetTextColor(device, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(device, GetSysColor(COLOR_WINDOW));
  SetBkMode(device, OPAQUE);

  GdiCanvas gdi{device, shell.MainWindow, window};
  const PaintContext paint = PaintContextOf(shell, GdiCanvasOf(gdi));
  const PaintRectangle area{paint_info.rcPaint.top, paint_info.rcPaint.bottom};
  if (!ShowsLaidOutPage(shell.Options.Mode, doc.Tree.TreeRoot)) {
    DrawPlainView(paint, doc.Lines, area);
  } else if (shell.Options.Wrap != 0) {
    RenderPage(paint, doc.Tree, area, &shell.Checkpoints);
    ScheduleLayoutAhead(window);
  } else {
    DrawTreeView(paint, doc.Tree);
  }

  SelectObject(device, previous_font);
  EndPaint(window, &paint_info);
  return 0;
}

LRESULT OnSize(HWND window, WPARAM size_kind, int width, int height) {
  ShellState& shell = Shell();
  ViewMetrics& metrics = shell.Metrics;
  if (size_kind == SIZE_MINIMIZED) return 0;
  if (width == metrics.viewWidth && height == metrics.viewHeight) return 0;
  // Wrapped rows depend on the width: everything moves.
  if (shell.Options.Wrap != 0 && width != metrics.viewWidth) {
    InvalidateRect(window, nullptr, TRUE);
  }
  metrics.viewWidth = width;
  metrics.viewHeight = height;
  UpdateScrollRanges();
  return 0;
}

LRESULT OnDialogCode(HWND window, WPARAM wparam, LPARAM lparam) {
  const ShellState& shell = Shell();
  // A rendered page with form controls lets the dialog manager move between them.
  if (shell.Doc->Tree.ControlCount > 0 && IsHtmlMode(shell.Options.Mode) &&
      shell.Options.Wrap != 0) {
    return DefWindowProcA(window, WM_GETDLGCODE, wparam, lparam);
  }
  return kViewDialogCode;
}

LRESULT OnKeyDown(WPARAM key) {
  HandleViewKey(static_cast<int>(key));
  return 0;
}

// Only the page's form controls are children of the view: their notifications.
LRESULT OnCommand(WPARAM wparam, LPARAM lparam) {
  HandleControlCommand(reinterpret_cast<HWND>(lparam), LOWORD(wparam), HIWORD(wparam));
  return 0;
}

LRESULT OnVerticalScroll(WPARAM wparam) {
  ScrollLinesByBar(LOWORD(wparam), static_cast<int>(HIWORD(wparam)));
  return 0;
}

LRESULT OnHorizontalScroll(WPARAM wparam) {
  ScrollColumnsByBar(LOWORD(wparam), static_cast<int>(HIWORD(wparam)));
  return 0;
}

LRESULT OnMouseWheel(WPARAM wparam) {
  ScrollByWheel(GET_WHEEL_DELTA_WPARAM(wparam));
  return 0;
}

LRESULT OnLeftButtonDown(LPARAM lparam) {
  // The low and high words are signed client coordinates.
  FollowLinkAt(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
  return 0;
}

LRESULT OnRightButtonDown(LPARAM lparam) {
  if (Shell().Doc->Lines.LineCount > 0) {
    OpenImage(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
  }
  return 0;
}

LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      return OnSize(window, wparam, LOWORD(lparam), HIWORD(lparam));
    case WM_PAINT:
      return OnPaint(window, wparam, lparam);
    case WM_GETDLGCODE:
      return OnDialogCode(window, wparam, lparam);
    case WM_KEYDOWN:
      return OnKeyDown(wparam);
    case WM_COMMAND:
      return OnCommand(wparam, lparam);
    case WM_VSCROLL:
      return OnVerticalScroll(wparam);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wparam);
    case WM_HSCROLL:
      return OnHorizontalScroll(wparam);
    case WM_LBUTTONDOWN:
      return OnLeftButtonDown(lparam);
    case WM_RBUTTONDOWN:
      return OnRightButtonDown(lparam);
    case WM_TIMER:
      if (wparam == kLayoutAheadTimer) return OnLayoutAhead(window);
      return DefWindowProcA(window, message, wparam, lparam);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

bool RegisterViewWindowClass(const ShellState& shell) {
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = ViewWindowProc;
  window_class.hInstance = shell.Instance;
  window_class.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = kViewWindowClass;
  return RegisterClassA(&window_class) != 0;
}

HWND CreateViewWindow(ShellState& shell, const ChildRectangle& rectangle) {
  shell.ViewWindow = CreateWindowExA(
      0, kViewWindowClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
      WS_TABSTOP, rectangle.x, rectangle.y, rectangle.width, rectangle.height, shell.MainWindow,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_VIEW_WINDOW)), shell.Instance, nullptr);
  return shell.ViewWindow;
}

}  // namespace kestrel
