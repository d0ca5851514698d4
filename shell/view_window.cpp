#include "shell/view_window.h"

#include "shell/resource_ids.h"

namespace kestrel {

namespace {

// The view shows an empty page: painting, scrolling, keys and clicks come with the document
// painters, and until then the platform's default processing erases the background.
LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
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
