/*
 * Builds and manages the native controls of a parsed page's form elements through the FormControls
 * callbacks. CreateFormControls walks the tree depth first with a Walk. For each input, select and
 * textarea, in document order, the walk takes a ControlTable slot, creates the control off screen
 * and stores its handle in the node. It also records each form's range of slots in FormTable.
 * SeamBinding hands the walk and the destroy callback to the parse, and the later calls work on
 * the filled tables: parking controls, finding a handle's slot and keeping one radio button
 * checked per name and form.
 */
#include "document/form_controls.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "document/char_class.h"
#include "document/decimal_value.h"
#include "document/document.h"
#include "document/element_kind.h"
#include "document/html_node.h"
#include "document/parse_abort.h"
#include "document/parse_messages.h"
#include "feedback/feedback.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// Control extents beyond this many pixels are cut: a size="999999999" must not overflow the
// arithmetic, and no window is that wide.
constexpr std::int64_t kMaxControlExtent = 32767;

// Where parked and newly made controls wait, far right of any view.
constexpr int kOffScreenX = 30000;

// Clamps to [0, 32767]: a size of 999999999 at 8 pixels a character gives 7999999992, cut to
// 32767, and a negative result becomes 0.
int Extent(std::int64_t pixels) {
  return static_cast<int>(std::clamp<std::int64_t>(pixels, 0, kMaxControlExtent));
}

// Goes by the found flag, not the value, so a bare "checked" or "multiple" counts as present.
bool HasAttribute(const HtmlNode& node, const char* name) {
  bool found = false;
  LastAttributeValue(node, name, &found);
  return found;
}

// A decimal attribute, or `absent` when the element has none.
std::int32_t NumberOf(const HtmlNode& node, const char* name, std::int32_t absent) {
  bool found = false;
  const char* value = LastAttributeValue(node, name, &found);
  return found ? DecimalValue(value) : absent;
}

std::string_view TextOrNone(const char* value) {
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// State of one CreateFormControls pass: the document whose tables it fills, the callbacks that
// make controls and the metrics read once at the start. Element and Children recurse through the
// tree, and the order of that recursion is the order of the ControlTable slots and field ids.
struct Walk {
  Document& doc;
  const FormControls& controls;
  ControlMetrics metrics;

  PageTree& tree() { return doc.Tree; }

  // Used only for the border flag of text, password and textarea controls, compared with the
  // PlatformVersion that CreateFormControls copies in from the document.
  bool OldEditBorder() const { return metrics.platformVersion < 0x35F; }

  // The next ControlTable slot for `node`, or -1 when the table the parse sized is full.
  std::int32_t TakeSlot(HtmlNode& node) {
    // Fails when the parse sized ControlTable for fewer controls than the tree holds. The returned
    // slot is the count before the increment, so the first control gets 0.
    PageTree& page = tree();
    if (page.ControlCount < 0 ||
        static_cast<std::size_t>(page.ControlCount) >= page.ControlTable.size()) {
      return -1;
    }
    page.ControlTable[static_cast<std::size_t>(page.ControlCount)] = &node;
    return page.ControlCount++;
  }

  // Every control starts at x = kOffScreenX and y = index × linePitch, cut by Extent: slot 3 with
  // a 16-pixel pitch sits at y = 48. When creation fails, a message is shown and null is returned,
  // and callers still store that null in the node.
  void* Create(ControlKind kind, std::string_view caption, std::int32_t index, int width,
               int height, int id, bool border = false) {
    const NewControl control{kind,   caption, kOffScreenX,
                             Extent(std::int64_t{index} * metrics.linePitch),
                             width,  height,  id,
                             border};
    void* handle = controls.create(controls.context, control);
    if (handle == nullptr) {
      static const std::string message = SjisFromUtf8("コントロールが作成できない");
      ShowParseMessage(message);
    }
    return handle;
  }

  void Input(HtmlNode& node) {
    // The slot is taken before the type is checked, so an input of an unknown type keeps a
    // ControlTable entry and a field id but never reaches SetControlHandle.
    const std::int32_t index = TakeSlot(node);
    if (index < 0) return;
    ControlKind kind;
    if (!InputControlKind(LastAttributeValue(node, "type"), &kind)) return;
    const char* value = LastAttributeValue(node, "value");
    const std::int64_t cw = metrics.charW;
    const int lh = metrics.linePitch;
    const int field_id = kFirstFieldId + index;
    void* handle = nullptr;
    switch (kind) {
      case ControlKind::TextField:
      case ControlKind::PasswordField: {
        // The field is `size` characters wide, 10 by default: with charW 8 that makes 80 pixels. A
        // maxlength of 0, a negative one or none at all sets no limit.
        const std::int64_t size = NumberOf(node, "size", 10);
        handle = Create(kind, TextOrNone(value), index, Extent(size * cw), lh, field_id,
                        OldEditBorder());
        const std::int32_t limit = NumberOf(node, "maxlength", 0);
        if (handle != nullptr && limit > 0) controls.limit_text(controls.context, handle, limit);
        break;
      }
      case ControlKind::CheckBox:
      case ControlKind::RadioButton: {
        std::string_view caption = TextOrNone(value);
        // A radio button without a value gets a one-space caption, so its width is charW + 30.
        if (kind == ControlKind::RadioButton && caption.empty()) caption = " ";
        handle = Create(kind, caption, index,
                        Extent(static_cast<std::int64_t>(caption.size()) * cw + 30), lh,
                        field_id);
        if (handle != nullptr && HasAttribute(node, "checked")) {
          controls.set_checked(controls.context, handle, true);
        }
        break;
      }
      default: {
        // Default captions, converted once. Widths count the caption's bytes, so a double-byte
        // character counts twice: the 4-byte submit caption at charW 8 gives 4 × 8 + 10 = 42
        // pixels.
        static const std::string send = SjisFromUtf8("送信");
        static const std::string clear = SjisFromUtf8("クリア");
        std::string caption;
        int id = kOtherButtonId;
        // Image and submit buttons share kSubmitControlId, while reset and plain buttons keep
        // kOtherButtonId. An image button's caption falls back from alt to name to "image".
        if (kind == ControlKind::ImageButton) {
          const char* alt = LastAttributeValue(node, "alt");
          const char* name = LastAttributeValue(node, "name");
          caption = alt != nullptr ? alt : name != nullptr ? name : "image";
          id = kSubmitControlId;
        } else if (kind == ControlKind::SubmitButton) {
          caption = value != nullptr ? value : send;
          id = kSubmitControlId;
        } else if (kind == ControlKind::ResetButton) {
          caption = value != nullptr ? value : clear;
        } else {
          caption = value != nullptr ? value : "button";
        }
        handle = Create(kind, caption, index,
                        Extent(static_cast<std::int64_t>(caption.size()) * cw + 10), lh, id);
        break;
      }
    }
    SetControlHandle(node, handle);
  }

  // The text of an option: its first child when that is a text, with trailing white space cut
  // off in the tree itself (a one-byte text is kept as it is).
  static std::string_view OptionText(HtmlNode& option) {
    HtmlNode** children = ChildrenOf(option);
    if (children == nullptr || children[FirstChildIndex(option)] == nullptr) return {};
    HtmlNode& first = *children[FirstChildIndex(option)];
    char* text = TextOf(first);
    if (text == nullptr) return {};
    std::int32_t length = TextLengthOf(first);
    // Trailing white space is overwritten with NULs in the tree's own text, and the shorter length
    // is written to the child's NodeCount: "Red  " becomes "Red", with length 3.
    while (length > 1 && IsWhitespace(static_cast<unsigned char>(text[length - 1]))) {
      text[--length] = '\0';
    }
    first.NodeCount = length;
    return std::string_view(text, static_cast<std::size_t>(std::max(length, 0)));
  }

  void Select(HtmlNode& node) {
    const std::int32_t index = TakeSlot(node);
    if (index < 0) return;
    const bool multiple = HasAttribute(node, "multiple");
    const std::int64_t size = NumberOf(node, "size", 1);
    const std::int64_t ch = metrics.charH;
    // A list box is `size` rows tall, or 5 rows when size is 1, which is also the default. A
    // drop-down always gets 7 rows, e.g. 7 × 16 = 112 at charH 16.
    const int height = multiple ? Extent((size == 1 ? 5 : size) * ch) : Extent(7 * ch);
    // The control is created with a placeholder caption and a width of two characters; the real
    // width is set after the options are measured.
    void* handle = Create(multiple ? ControlKind::ListBox : ControlKind::DropDownList, "test",
                          index, Extent(2 * std::int64_t{metrics.charW}), height,
                          kFirstFieldId + index);
    SetControlHandle(node, handle);
    if (handle == nullptr) return;

    // `selection` ends at the last option marked selected, or 0 when none is. option_number counts
    // only option children, so it matches each item's index in the list.
    int selection = 0;
    int option_number = 0;
    std::size_t widest = 0;
    HtmlNode** children = ChildrenOf(node);
    for (int i = FirstChildIndex(node); children != nullptr && children[i] != nullptr; ++i) {
      HtmlNode& option = *children[i];
      if (!NamesEqual(option.NodeName, "option")) continue;
      const bool selected = HasAttribute(option, "selected");
      if (selected) selection = option_number;
      const std::string_view text = OptionText(option);
      controls.add_item(controls.context, handle, text);
      // A multiple-selection list starts with its selected options chosen, as the page asks.
      if (multiple && selected) {
        controls.set_item_selected(controls.context, handle, option_number, true);
      }
      widest = std::max(widest, text.size());
      ++option_number;
    }
    // A drop-down gets one current item, while a list box keeps only the items chosen in the loop.
    if (!multiple) controls.set_current_item(controls.context, handle, selection);
    // `widest` is cut before the multiply so the product stays small: widest 6, charW 8 and a
    // 16-pixel scroll bar give (6 + 3) × 8 + 16 = 88.
    const std::int64_t width =
        (static_cast<std::int64_t>(std::min<std::size_t>(widest, kMaxControlExtent)) + 3) *
            metrics.charW +
        metrics.scrollBarWidth;
    controls.resize(controls.context, handle, Extent(width), height);
  }

  void Textarea(HtmlNode& node) {
    const std::int32_t index = TakeSlot(node);
    if (index < 0) return;
    // The defaults are 40 columns and 4 rows: at charW 8 and a 16-pixel pitch the box is 43 × 8 =
    // 344 by 4 × 16 = 64 pixels.
    const std::int64_t cols = NumberOf(node, "cols", 40);
    const std::int64_t rows = NumberOf(node, "rows", 4);
    void* handle = Create(ControlKind::TextArea, {}, index, Extent((cols + 3) * metrics.charW),
                          Extent(rows * metrics.linePitch), kFirstFieldId + index,
                          OldEditBorder());
    SetControlHandle(node, handle);
    if (handle == nullptr) return;
    HtmlNode** children = ChildrenOf(node);
    if (children == nullptr) return;
    // Only the first child's text fills the control, so a textarea whose first child is not text
    // starts empty.
    const HtmlNode* first = children[FirstChildIndex(node)];
    const char* first_text = first != nullptr ? TextOf(*first) : nullptr;
    if (first_text == nullptr) return;
    const std::string_view text(first_text,
                                static_cast<std::size_t>(std::max(TextLengthOf(*first), 0)));
    // An edit control breaks lines at CR LF only.
    try {
      std::string lines;
      // Twice the length covers the worst case, in which every byte is a line break that grows to
      // two bytes.
      lines.reserve(text.size() * 2);
      for (const char byte : text) {
        if (byte == '\n') {
          lines += "\r\n";
        } else if (byte == '\r') {
          lines += "\r\n";
        } else {
          lines.push_back(byte);
        }
      }
      controls.set_text(controls.context, handle, lines);
    } catch (const std::bad_alloc&) {
      // If the converted copy cannot be allocated, the raw text is set unconverted.
      controls.set_text(controls.context, handle, text);
    }
  }

  void Element(HtmlNode& node) {
    if (node.NodeName == nullptr) return;
    // Input and Form return before the generic child walk, because Form walks its own children.
    // Select and Textarea fall through to that walk, so form elements nested inside them are still
    // visited.
    switch (KindOfElement(node.NodeName)) {
      case ElementKind::Input:
        Input(node);
        return;  // an input has no children
      case ElementKind::Select:
        Select(node);
        break;
      case ElementKind::Textarea:
        Textarea(node);
        break;
      case ElementKind::Form:
        Form(node);
        return;
      default:
        break;
    }
    Children(node);
  }

  void Children(HtmlNode& node) {
    HtmlNode** children = ChildrenOf(node);
    if (children == nullptr) return;
    for (int i = FirstChildIndex(node); children[i] != nullptr; ++i) Element(*children[i]);
  }

  // A form's record waits here until its controls are counted, so a form inside another
  // keeps the outer one's record intact and the 129th form is told before it is stored.
  void Form(HtmlNode& node) {
    PageTree& page = tree();
    // First and End both start at the current count, and walking the children advances
    // ControlCount; a form with no controls stores no record. An inner form's record is stored
    // before the outer one's, and the outer range also covers the inner controls.
    FormRecord record{&node, page.ControlCount, page.ControlCount};
    Children(node);
    if (record.First >= page.ControlCount) return;
    record.End = page.ControlCount;
    // The count is checked before the record is stored, and a full table goes to AbortParse with
    // the message.
    if (page.FormCount >= kMaxForms) {
      static const std::string message = SjisFromUtf8("フォームが多すぎる");
      AbortParse(message);
    }
    page.FormTable[static_cast<std::size_t>(page.FormCount++)] = record;
  }
};

// Adapts a FormControls to the seam's plain function slots. The seam's context is the FormControls
// object itself, cast back here, so that object must outlive its installation.
struct SeamBinding {
  static void Create(void* context, Document& doc) {
    CreateFormControls(doc, *static_cast<const FormControls*>(context));
  }
  static void Destroy(void* context, void* handle) {
    const auto& controls = *static_cast<const FormControls*>(context);
    controls.destroy(controls.context, handle);
  }
};

// True only for an input whose type names a radio button; an input with no type is a text field.
bool IsRadioButton(const HtmlNode& node) {
  ControlKind kind;
  return ControlKindOf(node.NodeName) == ElementKind::Input &&
         InputControlKind(LastAttributeValue(node, "type"), &kind) && kind == ControlKind::RadioButton;
}

// The slots that can be read: ControlCount, at least 0 and no more than the table's size.
std::size_t FilledControls(const PageTree& tree) {
  return std::min(tree.ControlTable.size(),
                  static_cast<std::size_t>(std::max(tree.ControlCount, 0)));
}

// The FormRecord that holds `index`, or null.
const FormRecord* FormOf(const PageTree& tree, std::int32_t index) {
  // Returns the first record whose [First, End) holds the index, which is the innermost form
  // because inner records are stored first. Every control outside all forms gets null, so such
  // controls group together.
  const std::int32_t forms = std::clamp(tree.FormCount, 0, kMaxForms);
  for (std::int32_t i = 0; i < forms; ++i) {
    const FormRecord& record = tree.FormTable[static_cast<std::size_t>(i)];
    if (record.First <= index && index < record.End) return &record;
  }
  return nullptr;
}

}  // namespace

// Checks the slots in the listed order and throws std::invalid_argument naming the first empty
// one, e.g. "FormControls without resize".
void RequireCompleteControls(const FormControls& controls) {
  const std::pair<const char*, bool> slots[] = {
      {"metrics", controls.metrics != nullptr},
      {"create", controls.create != nullptr},
      {"destroy", controls.destroy != nullptr},
      {"size", controls.size != nullptr},
      {"resize", controls.resize != nullptr},
      {"move_and_resize", controls.move_and_resize != nullptr},
      {"limit_text", controls.limit_text != nullptr},
      {"add_item", controls.add_item != nullptr},
      {"set_current_item", controls.set_current_item != nullptr},
      {"set_item_selected", controls.set_item_selected != nullptr},
      {"text", controls.text != nullptr},
      {"set_text", controls.set_text != nullptr},
      {"checked", controls.checked != nullptr},
      {"set_checked", controls.set_checked != nullptr},
      {"current_item", controls.current_item != nullptr},
      {"selected_items", controls.selected_items != nullptr},
      {"item_count", controls.item_count != nullptr},
      {"item_text", controls.item_text != nullptr},
  };
  for (const auto& [name, filled] : slots) {
    if (!filled) throw std::invalid_argument(std::string("FormControls without ") + name);
  }
}

// The seam keeps the address of `controls`, cast to non-const only to fit the void* context;
// SeamBinding reads it back as const.
FormControlSeam FormControlSeamOf(const FormControls& controls) {
  RequireCompleteControls(controls);
  return FormControlSeam{const_cast<FormControls*>(&controls), SeamBinding::Create,
                         SeamBinding::Destroy};
}

// A missing type means a text field. A type that matches no name returns false and leaves *kind
// unset.
bool InputControlKind(const char* type, ControlKind* kind) {
  struct Type {
    const char* name;
    ControlKind kind;
  };
  static constexpr Type kTypes[] = {
      {"text", ControlKind::TextField},      {"password", ControlKind::PasswordField},
      {"checkbox", ControlKind::CheckBox},   {"radio", ControlKind::RadioButton},
      {"image", ControlKind::ImageButton},   {"submit", ControlKind::SubmitButton},
      {"reset", ControlKind::ResetButton},   {"button", ControlKind::PlainButton},
  };
  if (type == nullptr) {
    *kind = ControlKind::TextField;
    return true;
  }
  for (const Type& known : kTypes) {
    if (NamesEqual(type, known.name)) {
      *kind = known.kind;
      return true;
    }
  }
  return false;
}

void CreateFormControls(Document& doc, const FormControls& controls) {
  // A page without a tree makes no controls. The metrics are read once per pass, and
  // platformVersion is then replaced with the document's value.
  if (doc.Tree.TreeRoot == nullptr) return;
  Walk walk{doc, controls, controls.metrics(controls.context)};
  walk.metrics.platformVersion = doc.PlatformVersion;
  walk.Element(*doc.Tree.TreeRoot);
}

// Moves every created control to (kOffScreenX, 0) and keeps its width. Inputs take the new
// line_pitch as their height, other controls keep theirs, and nodes without a handle are skipped.
void ParkAndResizeControls(const PageTree& tree, const FormControls& controls, int line_pitch) {
  for (std::size_t i = 0; i < FilledControls(tree); ++i) {
    const HtmlNode* node = tree.ControlTable[i];
    if (node == nullptr) continue;
    void* handle = ControlHandleOf(*node);
    if (handle == nullptr) continue;
    const ControlSize size = controls.size(controls.context, handle);
    const bool input = ControlKindOf(node->NodeName) == ElementKind::Input;
    controls.move_and_resize(controls.context, handle, kOffScreenX, 0, size.width,
                             input ? line_pitch : size.height);
  }
}

// A linear search by handle; it returns -1 for null or for a handle that no filled slot holds.
std::int32_t ControlIndexOf(const PageTree& tree, const void* control) {
  if (control == nullptr) return -1;
  for (std::size_t i = 0; i < FilledControls(tree); ++i) {
    const HtmlNode* node = tree.ControlTable[i];
    if (node != nullptr && ControlHandleOf(*node) == control) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void ChooseRadioButton(const PageTree& tree, const FormControls& controls, std::int32_t index) {
  const std::size_t filled = FilledControls(tree);
  if (index < 0 || static_cast<std::size_t>(index) >= filled) return;
  const HtmlNode* chosen = tree.ControlTable[static_cast<std::size_t>(index)];
  if (chosen == nullptr || !IsRadioButton(*chosen)) return;
  void* chosen_handle = ControlHandleOf(*chosen);
  if (chosen_handle == nullptr) return;
  // The chosen button is checked even when it has no name.
  controls.set_checked(controls.context, chosen_handle, true);

  // A radio button without a name answers no question together with others.
  const char* name = LastAttributeValue(*chosen, "name");
  if (name == nullptr) return;
  // Another button is unchecked only if it is a radio button of the same form record, or also
  // outside every form, and has the same name, compared byte for byte with strcmp. The chosen
  // button itself is skipped.
  const FormRecord* form = FormOf(tree, index);
  for (std::size_t i = 0; i < filled; ++i) {
    const HtmlNode* other = tree.ControlTable[i];
    if (i == static_cast<std::size_t>(index) || other == nullptr || !IsRadioButton(*other)) {
      continue;
    }
    if (FormOf(tree, static_cast<std::int32_t>(i)) != form) continue;
    const char* other_name = LastAttributeValue(*other, "name");
    if (other_name == nullptr || std::strcmp(other_name, name) != 0) continue;
    if (void* handle = ControlHandleOf(*other)) {
      controls.set_checked(controls.context, handle, false);
    }
  }
}

}  // namespace kestrel
