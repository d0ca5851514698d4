#include "shell/main_window.h"

#include "shell/commands.h"
#include "shell/main_window_layout.h"
#include "shell/mouse_wheel.h"
#include "shell/scrolling.h"
#include "shell/view_keys.h"

namespace kestrel {

namespace {

// The label before the address field; "&" underlines the "d" of Alt+D.
constexpr char kAddressLabel[] = "A&dd";

LRESULT OnCreate(HWND window) {
  ShellState& shell = Shell();
  shell.ScrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  const ViewCell cell = MeasureViewCell(window);
  shell.Metrics.charW = cell.width;
  shell.Metrics.charH = cell.height;
  shell.Metrics.linePitch =
      LinePitchPixels(shell.UserSettings.LinePitchIndex, shell.Metrics.charH);
  return 0;
}

LRESULT OnSize(HWND window, int width, int height) {
  ShellState& shell = Shell();
  shell.Metrics.mainWidth = width;
  shell.Metrics.mainHeight = height;
  if (shell.ViewWindow != nullptr) {
    const ChildRectangle view = ViewWindowRectangle(shell.Metrics, width, height);
    SetWindowPos(shell.ViewWindow, nullptr, 0, 0, view.width, view.height,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
  PlaceTopBand(shell, width);
  // The band is painted again whole (the label, the line and the position display follow the
  // new width), and so is each of its controls: the main window does not clip its children,
  // so the band's background covers them, and a child that was only moved (its pixels carried
  // along) stayed blank, as the load button did after every change of size under Wine.
  RECT band = {0, 0, width, shell.Metrics.barH};
  InvalidateRect(window, &band, TRUE);
  for (HWND control : {shell.AddressField, shell.LoadButton}) {
    if (control != nullptr) InvalidateRect(control, nullptr, TRUE);
  }
  return 0;
}

LRESULT OnPaint(HWND window) {
  const ShellState& shell = Shell();
  const ViewMetrics& metrics = shell.Metrics;
  PAINTSTRUCT paint;
  HDC device = BeginPaint(window, &paint);
  HGDIOBJ previous_font = SelectObject(device, GetStockObject(OEM_FIXED_FONT));
  SetTextColor(device, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(device, GetSysColor(COLOR_BTNFACE));
  RECT label = {0, (metrics.barH - metrics.charH) / 2, 3 * metrics.charW + 1, metrics.charH + 3};
  DrawTextA(device, kAddressLabel, -1, &label, DT_SINGLELINE);
  MoveToEx(device, metrics.viewWidth + 100, 0, nullptr);
  LineTo(device, 0, 0);
  SelectObject(device, previous_font);
  EndPaint(window, &paint);
  // The line-position display lies in the top band; a window that covered it took it away.
  DrawPositionDisplay();
  return 0;
}

LRESULT OnSettingChange(HWND window, WPARAM wparam, LPARAM lparam) {
  ShellState& shell = Shell();
  if (shell.PlatformVersion >= kVersionNewBands) {
    shell.ScrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  }
  return DefWindowProcA(window, WM_SETTINGCHANGE, wparam, lparam);
}

// Keys reach the main window while it has the focus itself; they scroll the view all the same.
LRESULT OnKeyDown(WPARAM key) {
  HandleViewKey(static_cast<int>(key));
  return 0;
}

// A wheel turned while the address field or the main window itself has the focus reaches the
// main window: it scrolls the view as well.
LRESULT OnMouseWheel(WPARAM wparam) {
  ScrollByWheel(GET_WHEEL_DELTA_WPARAM(wparam));
  return 0;
}

LRESULT OnCommand(WPARAM wparam) {
  RunCommand(LOWORD(wparam));
  return 0;
}

LRESULT OnLeftButtonDown() {
  SetFocus(Shell().ViewWindow);
  return 0;
}

LRESULT OnDestroy() {
  SetFocus(Shell().LoadButton);
  PostQuitMessage(0);
  return 0;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(window);
    case WM_SIZE:
      return OnSize(window, LOWORD(lparam), HIWORD(lparam));
    case WM_PAINT:
      return OnPaint(window);
    case WM_SETTINGCHANGE:
      return OnSettingChange(window, wparam, lparam);
    case WM_KEYDOWN:
      return OnKeyDown(wparam);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wparam);
    case WM_COMMAND:
      return OnCommand(wparam);
    case WM_LBUTTONDOWN:
      return OnLeftButtonDown();
    case WM_DESTROY:
      return OnDestroy();
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

// The cell width is measured on the font every painter draws with, the height on the system
// font the address field and the bands are sized for. On a Japanese system both fonts share
// one 8 x 16 cell; where they differ (Wine's OEM font is 6 x 12 beside an 8 x 18 system font)
// a width taken from the system font spreads the text with gaps and misplaces every click and
// highlight, and a height taken from the OEM font cuts the address field short.
ViewCell MeasureViewCell(HWND window) {
  HDC device = GetDC(window);
  TEXTMETRICA system_metrics{};
  GetTextMetricsA(device, &system_metrics);
  HGDIOBJ previous_font = SelectObject(device, GetStockObject(OEM_FIXED_FONT));
  TEXTMETRICA painted_metrics{};
  GetTextMetricsA(device, &painted_metrics);
  SelectObject(device, previous_font);
  ReleaseDC(window, device);
  return {painted_metrics.tmAveCharWidth,
          system_metrics.tmHeight + system_metrics.tmExternalLeading};
}

bool RegisterMainWindowClass(ShellState& shell) {
  shell.MainIcon = LoadIconA(shell.Instance, "KSTICON");
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = MainWindowProc;
  window_class.hInstance = shell.Instance;
  window_class.hIcon = shell.MainIcon;
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszMenuName = "KSTMenu";
  window_class.lpszClassName = kMainWindowClass;
  return RegisterClassA(&window_class) != 0;
}

HWND CreateMainWindow(ShellState& shell) {
  shell.MainWindow = CreateWindowExA(0, kMainWindowClass, kMainWindowCaption,
                                     WS_OVERLAPPEDWINDOW, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                     400, nullptr, nullptr, shell.Instance, nullptr);
  return shell.MainWindow;
}

void PlaceTopBand(const ShellState& shell, int client_width) {
  if (shell.AddressField != nullptr) {
    const ChildRectangle field = AddressFieldRectangle(shell.Metrics, client_width);
    SetWindowPos(shell.AddressField, nullptr, 0, 0, field.width, field.height,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
  if (shell.LoadButton != nullptr) {
    const ChildRectangle button = LoadButtonRectangle(shell.Metrics, client_width);
    SetWindowPos(shell.LoadButton, nullptr, button.x, button.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  }
}

}  // namespace kestrel
