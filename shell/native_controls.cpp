/*
 * Implements the FormControls slots with Win32 children of the view window: each opaque control
 * pointer is the HWND itself, and every slot ignores its context argument. ClassOf picks class and
 * styles per kind; list boxes and combo boxes share the item slots, which ask IsListBox at each
 * call for the message family. InstallNativeControls wraps the table once in a seam.
 */
#include "shell/native_controls.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/form_control_seam.h"
#include "document/form_controls.h"
#include "shell/shell_state.h"

namespace kestrel {

namespace {

// How each kind of control is made. Every control is a visible child; the edit controls also
// take WS_BORDER when the platform is older than the client edge (NewControl::border).
struct ControlClass {
  const char* name;
  DWORD style;
  DWORD extended_style;
  bool edit;
};

// Each ControlKind maps to a class name, styles and an edit flag; a kind outside the switch falls
// to the plain edit after it.
ControlClass ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextField:
      return {"Edit", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true};
    case ControlKind::PasswordField:
      return {"Edit", WS_TABSTOP | ES_PASSWORD, WS_EX_CLIENTEDGE, true};
    case ControlKind::CheckBox:
      return {"Button", WS_TABSTOP | BS_AUTOCHECKBOX, 0, false};
    case ControlKind::RadioButton:
      // Not BS_AUTORADIOBUTTON: without group styles the system would treat every radio
      // button of the page as one group, and an answer to one question would clear the
      // answers to all the others. The view checks the clicked one instead.
      return {"Button", WS_TABSTOP | BS_RADIOBUTTON, 0, false};
    case ControlKind::ImageButton:
    case ControlKind::SubmitButton:
      return {"Button", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, false};
    case ControlKind::ResetButton:
      return {"Button", WS_TABSTOP | BS_PUSHBUTTON, 0, false};
    case ControlKind::PlainButton:
      // A plain button is created disabled, so it can never be clicked.
      return {"Button", WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0, false};
    case ControlKind::ListBox:
      // LBS_MULTIPLESEL lets each click toggle one item without clearing the others; SelectedItems
      // reads through LB_GETSELCOUNT, which answers only for multiple-selection boxes.
      return {"LISTBOX", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_MULTIPLESEL, 0, false};
    case ControlKind::DropDownList:
      return {"COMBOBOX", WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0, false};
    case ControlKind::TextArea:
      return {"Edit", WS_GROUP | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
              WS_EX_CLIENTEDGE, true};
  }
  return {"Edit", WS_TABSTOP, 0, true};
}

// The opaque handle is the HWND that Create returned.
HWND WindowOf(void* control) { return static_cast<HWND>(control); }

// List boxes and combo boxes answer the same questions under different message numbers.
bool IsListBox(HWND control) {
  char name[16] = {};
  // Sixteen bytes hold the class names compared here; lstrcmpiA ignores case, so the "LISTBOX"
  // made by ClassOf matches, and any other class counts as a combo box.
  GetClassNameA(control, name, sizeof name);
  return lstrcmpiA(name, "ListBox") == 0;
}

ControlMetrics Metrics(void*) {
  // Read from the shell state at every call, so a change of font or pitch shows in the next
  // measurement.
  const ShellState& shell = Shell();
  ControlMetrics metrics;
  metrics.charW = shell.Metrics.charW;
  metrics.charH = shell.Metrics.charH;
  metrics.linePitch = shell.Metrics.linePitch;
  metrics.scrollBarWidth = shell.ScrollBarWidth;
  metrics.platformVersion = shell.PlatformVersion;
  return metrics;
}

void* Create(void*, const NewControl& control) {
  const ShellState& shell = Shell();
  const ControlClass window_class = ClassOf(control.kind);
  DWORD style = WS_CHILD | WS_VISIBLE | window_class.style;
  if (window_class.edit && control.border) style |= WS_BORDER;
  const std::string caption(control.caption);
  // The control id travels in the HMENU slot, as child windows take it; the result is null when
  // creation fails.
  return CreateWindowExA(window_class.extended_style, window_class.name, caption.c_str(), style,
                         control.x, control.y, control.width, control.height, shell.ViewWindow,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                         shell.Instance, nullptr);
}

void Destroy(void*, void* control) { DestroyWindow(WindowOf(control)); }

ControlSize Size(void*, void* control) {
  RECT frame{};
  // GetWindowRect gives the outer frame, borders included; a handle that fails reports zero size.
  if (!GetWindowRect(WindowOf(control), &frame)) return {0, 0};
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void Resize(void*, void* control, int width, int height) {
  SetWindowPos(WindowOf(control), nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveAndResize(void*, void* control, int x, int y, int width, int height) {
  MoveWindow(WindowOf(control), x, y, width, height, TRUE);
}

void LimitText(void*, void* control, int limit) {
  SendMessageA(WindowOf(control), EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
}

void AddItem(void*, void* control, std::string_view text) {
  const HWND window = WindowOf(control);
  const std::string item(text);
  SendMessageA(window, IsListBox(window) ? LB_ADDSTRING : CB_ADDSTRING, 0,
               reinterpret_cast<LPARAM>(item.c_str()));
}

void SetCurrentItem(void*, void* control, int index) {
  SendMessageA(WindowOf(control), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void SetItemSelected(void*, void* control, int index, bool selected) {
  // LB_SETSEL takes the new state in wParam and the index in lParam, the reverse of most item
  // messages.
  SendMessageA(WindowOf(control), LB_SETSEL, selected ? TRUE : FALSE, index);
}

std::string Text(void*, void* control) {
  const HWND window = WindowOf(control);
  const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // One byte more than the length for the terminator: a length of 5 gives a 6-byte buffer, and
  // WM_GETTEXT copies at most 5 characters.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                      reinterpret_cast<LPARAM>(text.data()));
  // WM_GETTEXTLENGTH may count more than WM_GETTEXT copies (it is allowed to, for
  // double-byte texts); keep what was copied.
  text.resize(copied > 0 ? std::min(static_cast<std::size_t>(copied), text.size() - 1) : 0);
  return text;
}

void SetText(void*, void* control, std::string_view text) {
  const std::string copy(text);
  SetWindowTextA(WindowOf(control), copy.c_str());
}

bool Checked(void*, void* control) {
  // Anything but BST_UNCHECKED counts as checked, so an indeterminate state reads as true.
  return SendMessageA(WindowOf(control), BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

void SetChecked(void*, void* control, bool checked) {
  SendMessageA(WindowOf(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CurrentItem(void*, void* control) {
  const LRESULT item = SendMessageA(WindowOf(control), CB_GETCURSEL, 0, 0);
  // CB_ERR, sent back when nothing is chosen, becomes -1.
  return item >= 0 ? static_cast<int>(item) : -1;
}

std::vector<int> SelectedItems(void*, void* control) {
  const HWND window = WindowOf(control);
  const LRESULT count = SendMessageA(window, LB_GETSELCOUNT, 0, 0);
  // Zero selected, or LB_ERR from a box without multiple selection, gives an empty list.
  if (count <= 0) return {};
  std::vector<int> items(static_cast<std::size_t>(count));
  const LRESULT filled = SendMessageA(window, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                      reinterpret_cast<LPARAM>(items.data()));
  // A filled count outside 1 to count empties the result rather than keep entries never written.
  items.resize(filled > 0 && filled <= count ? static_cast<std::size_t>(filled) : 0);
  return items;
}

int ItemCount(void*, void* control) {
  const HWND window = WindowOf(control);
  const LRESULT count = SendMessageA(window, IsListBox(window) ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
  return count > 0 ? static_cast<int>(count) : 0;
}

std::string ItemText(void*, void* control, int index) {
  const HWND window = WindowOf(control);
  const bool list_box = IsListBox(window);
  const LRESULT length = SendMessageA(window, list_box ? LB_GETTEXTLEN : CB_GETLBTEXTLEN,
                                      static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};  // also LB_ERR and CB_ERR for an index out of range
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(window, list_box ? LB_GETTEXT : CB_GETLBTEXT,
                                      static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  // Same trimming as Text: what was copied, never past the terminator's byte.
  text.resize(copied > 0 ? std::min(static_cast<std::size_t>(copied), text.size() - 1) : 0);
  return text;
}

// The context stays null: each slot reaches the shell state through Shell() instead.
const FormControls kNativeControls = {
    .context = nullptr,
    .metrics = Metrics,
    .create = Create,
    .destroy = Destroy,
    .size = Size,
    .resize = Resize,
    .move_and_resize = MoveAndResize,
    .limit_text = LimitText,
    .add_item = AddItem,
    .set_current_item = SetCurrentItem,
    .set_item_selected = SetItemSelected,
    .text = Text,
    .set_text = SetText,
    .checked = Checked,
    .set_checked = SetChecked,
    .current_item = CurrentItem,
    .selected_items = SelectedItems,
    .item_count = ItemCount,
    .item_text = ItemText,
};

}  // namespace

const FormControls& NativeControls() { return kNativeControls; }

void InstallNativeControls() {
  // The seam is built once, on the first call, and lives as a static so the installed pointer
  // stays valid; later calls install the same seam.
  static const FormControlSeam seam = FormControlSeamOf(kNativeControls);
  InstallFormControlSeam(&seam);
}

void ParkAndResizePageControls() {
  const ShellState& shell = Shell();
  // Shell().Doc must be set; the line pitch is read as it is now.
  ParkAndResizeControls(shell.Doc->Tree, kNativeControls, shell.Metrics.linePitch);
}

}  // namespace kestrel
