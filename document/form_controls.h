// The FormControls seam: the native controls of a page's forms, and the walk that makes them.
//
// The shell makes real "Edit", "Button", "LISTBOX" and "COMBOBOX" children of the view window
// (shell/native_controls.h); kestrel-dump and the tests keep plain records in memory
// (memory_controls.h). Portable code holds the handles the seam returns (in the tree, see
// html_node.h) and asks the seam for everything else. Texts are Shift_JIS. A handle is never
// null; every slot but create may assume it was made by the same seam.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/form_control_seam.h"

namespace kestrel {

struct Document;
struct PageTree;
struct HtmlNode;

// What an input, select or textarea is shown as.
enum class ControlKind : std::uint8_t {
  TextField,      // input type text or none: "Edit", one line
  PasswordField,  // input type password: "Edit", ES_PASSWORD
  CheckBox,       // input type checkbox: "Button", BS_AUTOCHECKBOX
  RadioButton,    // input type radio: "Button", checked only through ChooseRadioButton
  ImageButton,    // input type image: "Button", BS_DEFPUSHBUTTON, id 1
  SubmitButton,   // input type submit: "Button", BS_DEFPUSHBUTTON, id 1
  ResetButton,    // input type reset: "Button", BS_PUSHBUTTON, id 2
  PlainButton,    // input type button: "Button", disabled, id 2
  ListBox,        // select multiple: "LISTBOX", LBS_MULTIPLESEL
  DropDownList,   // select: "COMBOBOX", CBS_DROPDOWNLIST
  TextArea,       // textarea: "Edit", ES_MULTILINE, WS_GROUP
};

struct ControlSize {
  int width;
  int height;
};

// The measures controls are made with, in pixels, and the platform version word that picks
// the edit controls' border.
struct ControlMetrics {
  int charW = 8;
  int charH = 16;
  int linePitch = 22;
  int scrollBarWidth = 16;  // the vertical scroll bar's width (SM_CXVSCROLL)
  std::int32_t platformVersion = 0x400;
};

// Control identifiers: submit and image buttons send 1 to the view, reset and plain buttons 2,
// every other control 200 + its ControlTable index.
inline constexpr int kSubmitControlId = 1;
inline constexpr int kOtherButtonId = 2;
inline constexpr int kFirstFieldId = 200;

struct NewControl {
  ControlKind kind;
  std::string_view caption;  // the window text; a list's is "test", a textarea's empty
  int x;
  int y;
  int width;
  int height;
  int id;
  bool border;  // WS_BORDER on an edit control (platform versions below 0x35F)
};

struct FormControls {
  void* context;

  // The measures controls are made with now.
  ControlMetrics (*metrics)(void* context);
  // CreateWindowExA of the control, a child of the view, at (x, y) with its size. Null when
  // the platform could not make it.
  void* (*create)(void* context, const NewControl& control);
  // DestroyWindow.
  void (*destroy)(void* context, void* control);
  // GetWindowRect: the current width and height.
  ControlSize (*size)(void* context, void* control);
  // SetWindowPos without moving: a new width and height.
  void (*resize)(void* context, void* control, int width, int height);
  // MoveWindow to (x, y) with the given size, repainting.
  void (*move_and_resize)(void* context, void* control, int x, int y, int width, int height);
  // EM_LIMITTEXT: an edit control takes at most `limit` bytes.
  void (*limit_text)(void* context, void* control, int limit);
  // LB_ADDSTRING or CB_ADDSTRING: appends an item to a list.
  void (*add_item)(void* context, void* control, std::string_view text);
  // CB_SETCURSEL: the item a drop-down list shows; -1 for none.
  void (*set_current_item)(void* context, void* control, int index);
  // LB_SETSEL: selects or deselects one item of a multiple-selection list.
  void (*set_item_selected)(void* context, void* control, int index, bool selected);
  // WM_GETTEXTLENGTH and WM_GETTEXT: the whole window text. Throws std::bad_alloc.
  std::string (*text)(void* context, void* control);
  // SetWindowTextA.
  void (*set_text)(void* context, void* control, std::string_view text);
  // BM_GETCHECK: whether a check box or radio button is checked.
  bool (*checked)(void* context, void* control);
  // BM_SETCHECK.
  void (*set_checked)(void* context, void* control, bool checked);
  // CB_GETCURSEL: the item a drop-down list shows, -1 for none.
  int (*current_item)(void* context, void* control);
  // LB_GETSELITEMS: the selected items of a multiple-selection list, in the list's order.
  // Throws std::bad_alloc.
  std::vector<int> (*selected_items)(void* context, void* control);
  // The number of items of a list (LB_GETCOUNT, CB_GETCOUNT).
  int (*item_count)(void* context, void* control);
  // LB_GETTEXT or CB_GETLBTEXT: the text of one item; empty for an index out of range.
  // Throws std::bad_alloc.
  std::string (*item_text)(void* context, void* control, int index);
};

// Throws std::invalid_argument naming the first empty slot.
void RequireCompleteControls(const FormControls& controls);

// The parse hook that makes the controls of every parsed page through `controls`, and lets
// FreeTree destroy them there. `controls` must outlive the seam's installation.
FormControlSeam FormControlSeamOf(const FormControls& controls);

// Walks doc.Tree.TreeRoot once: every input, select and textarea takes the next ControlTable
// slot (those without a control too: hidden inputs, failed creations) and gets its control,
// made off-screen at x = 30000, y = index * linePitch; each form that holds a control gets a
// FormRecord with its range. A control that cannot be made shows "コントロールが作成できない"
// and the walk goes on. Past 128 forms it shows "フォームが多すぎる" and throws ParseAbort.
// ControlTable must have room for every control the parse counted; ControlCount and
// FormCount start at 0.
void CreateFormControls(Document& doc, const FormControls& controls);

// Moves every control of the page to (30000, 0) again, repainting: inputs take their current
// width and the line pitch `line_pitch` as height, lists and text areas keep their size. For a
// change of line pitch, before the view paints again.
void ParkAndResizeControls(const PageTree& tree, const FormControls& controls, int line_pitch);

// A click on the radio button at ControlTable index `index`: it is checked, and every other
// radio button of the same name in the same form is unchecked. Radio buttons of other names,
// or in other forms, keep their state. Out-of-range indexes and other controls do nothing.
void ChooseRadioButton(const PageTree& tree, const FormControls& controls, std::int32_t index);

// The ControlTable index whose control is `control`, or -1.
std::int32_t ControlIndexOf(const PageTree& tree, const void* control);

// The kind of control an input element is shown as, by its type attribute (without regard to
// ASCII case; absent is text); false for types without a control, such as "hidden".
bool InputControlKind(const char* type, ControlKind* kind);

}  // namespace kestrel
