#include "shell/edit_commands.h"

#include <windows.h>

#include <cstring>

#include "render/visible_text.h"
#include "shell/oem_font_drawing.h"
#include "shell/shell_state.h"

namespace kestrel {

namespace {

constexpr COLORREF kCopiedTextColour = RGB(255, 0, 0);
// Copied rows are drawn with one tab stop every 8 cells, counted from the first text cell.
constexpr int kCopyTabCells = 8;

void SendToFocus(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  if (HWND focus = GetFocus(); focus != nullptr) SendMessageA(focus, message, wparam, lparam);
}

bool IsEditControl(HWND window) {
  char class_name[16] = {};
  return window != nullptr && GetClassNameA(window, class_name, sizeof class_name) > 0 &&
         lstrcmpiA(class_name, "Edit") == 0;
}

VisibleTextView ViewAsShown(const ShellState& shell) {
  const ViewMetrics& metrics = shell.Metrics;
  VisibleTextView view;
  view.wrap = shell.Options.Wrap != 0;
  view.top = shell.Scroll.Top;
  view.left = shell.Scroll.Left;
  view.rows_on_screen =
      metrics.linePitch > 0 ? (metrics.mainHeight - metrics.barH) / metrics.linePitch : 0;
  view.wrapped_rows = shell.Scroll.WrappedRows;
  view.wrap_width = shell.Scroll.WrapWidth;
  view.charW = metrics.charW;
  view.linePitch = metrics.linePitch;
  return view;
}

void DrawCopiedRows(HWND view_window, const VisibleText& visible, int charW) {
  DrawInOemFont(view_window, [&](HDC device) {
    SetTextColor(device, kCopiedTextColour);
    SetBkColor(device, GetSysColor(COLOR_WINDOW));
    int tab_stop = kCopyTabCells * charW;
    for (const VisibleRow& row : visible.rows) {
      TabbedTextOutA(device, row.x, row.y, row.text.data(), static_cast<int>(row.text.size()),
                     1, &tab_stop, charW);
    }
  });
}

// Hands `text` to the clipboard as CF_TEXT; the clipboard owns the block once it took it.
void PutOnClipboard(HWND owner, const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
  if (block == nullptr) return;
  void* bytes = GlobalLock(block);
  if (bytes == nullptr) {
    GlobalFree(block);
    return;
  }
  std::memcpy(bytes, text.data(), text.size());
  GlobalUnlock(block);
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_TEXT, block) == nullptr) GlobalFree(block);
  CloseClipboard();
}

}  // namespace

void CutSelection() { SendToFocus(WM_CUT); }

void PasteClipboard() { SendToFocus(WM_PASTE); }

void DeleteSelection() {
  SendToFocus(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
}

void SelectAll() { SendToFocus(EM_SETSEL, 0, -1); }

void CopySelection() {
  // A form's text field copies its own selection, as the address field does: the visible text
  // is what the view copies, not what a field in it holds.
  if (HWND focus = GetFocus(); IsEditControl(focus)) {
    SendMessageA(focus, WM_COPY, 0, 0);
    return;
  }
  CopyVisibleText();
}

void CopyVisibleText() {
  const ShellState& shell = Shell();
  if (shell.ViewWindow == nullptr) return;
  const VisibleText visible = SelectVisibleText(shell.Doc->Lines, ViewAsShown(shell));
  DrawCopiedRows(shell.ViewWindow, visible, shell.Metrics.charW);
  if (visible.text.empty()) return;
  PutOnClipboard(shell.MainWindow, visible.text);
}

}  // namespace kestrel
