/*
 * Fills in a loaded page's form controls from command-line edits and presses a chosen submit
 * button, giving the request the form would send. ApplyFormEdits collects the ControlTable slots
 * that have both a control handle and a known kind, converts each edit's name and value from UTF-8
 * to Shift_JIS, and applies the edit to every control it matches. It stops at the first edit that
 * matches nothing and returns a message naming that edit. SubmitDumpForm then numbers the submit
 * and image buttons in table order, picks the one options.submit names, and hands the tree,
 * controls, button and origin to BuildFormSubmission. SubmissionLines prints the result as a
 * method-and-target line followed by a body line.
 */
#include "cli/dump_submit.h"

#include <algorithm>
#include <optional>

#include "cli/control_bytes.h"
#include "cli/utf8_output.h"
#include "document/decimal_value.h"
#include "document/element_kind.h"
#include "document/html_node.h"
#include "net/url.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// A ControlTable slot whose element has a control: what the form options change.
struct PageControl {
  // The slot's position in ControlTable, which ChooseRadioButton and OptionValue take to find the
  // control again.
  std::int32_t index;
  const HtmlNode* node;
  void* handle;
  ControlKind kind;
};

// What the element of a ControlTable slot is shown as; none for inputs without a control.
std::optional<ControlKind> KindOf(const HtmlNode& node) {
  // An input whose type InputControlKind does not map gets no kind; a select is a list box when it
  // has a multiple attribute and a drop-down list otherwise.
  switch (ControlKindOf(node.NodeName)) {
    case ElementKind::Input: {
      ControlKind kind;
      if (InputControlKind(LastAttributeValue(node, "type"), &kind)) return kind;
      return std::nullopt;
    }
    case ElementKind::Textarea:
      return ControlKind::TextArea;
    case ElementKind::Select: {
      bool multiple = false;
      LastAttributeValue(node, "multiple", &multiple);
      return multiple ? ControlKind::ListBox : ControlKind::DropDownList;
    }
    default:
      return std::nullopt;
  }
}

std::size_t FilledControls(const PageTree& tree) {
  // Only the first ControlCount slots are filled. A negative count counts as zero, and a count
  // beyond the table's size is held to that size, so the loops below never index past the table.
  return std::min(tree.ControlTable.size(),
                  static_cast<std::size_t>(std::max(tree.ControlCount, 0)));
}

std::vector<PageControl> ControlsOf(const PageTree& tree) {
  std::vector<PageControl> found;
  for (std::size_t i = 0; i < FilledControls(tree); ++i) {
    const HtmlNode* node = tree.ControlTable[i];
    if (node == nullptr) continue;
    void* handle = ControlHandleOf(*node);
    const std::optional<ControlKind> kind = KindOf(*node);
    // Slots without a handle or a kind are skipped, so no edit reaches them; `index` stays the
    // table position, not the position in `found`.
    if (handle == nullptr || !kind) continue;
    found.push_back({static_cast<std::int32_t>(i), node, handle, *kind});
  }
  return found;
}

bool AttributeIs(const HtmlNode& node, const char* attribute, const std::string& text) {
  const char* value = LastAttributeValue(node, attribute);
  return value != nullptr && text == value;
}

// An absent value attribute is the empty value, which is what the submission sends for it.
bool ValueIs(const HtmlNode& node, const std::string& text) {
  const char* value = LastAttributeValue(node, "value");
  return text == (value != nullptr ? value : "");
}

// A multi-line edit control holds its line breaks as CR LF, whichever one was typed.
std::string WithControlLineBreaks(std::string_view text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // A CR LF pair is one break, and a lone CR or LF is one break too; for example "a\r\nb\nc\r"
      // becomes "a\r\nb\r\nc\r\n".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines += "\r\n";
    } else {
      lines.push_back(text[i]);
    }
  }
  return lines;
}

std::string TypedText(const PageControl& control, const std::string& text) {
  if (control.kind == ControlKind::TextArea) return WithControlLineBreaks(text);
  // A maxlength above zero cuts the text to that many characters; zero or less leaves the text
  // whole. Text areas return before this check, so they are never cut.
  const std::int32_t limit = DecimalValue(LastAttributeValue(*control.node, "maxlength"));
  if (limit > 0) return std::string(CutToCharacters(text, static_cast<std::size_t>(limit)));
  return text;
}

bool SetText(const FormControls& controls, const PageControl& control, const std::string& name,
             const std::string& text) {
  if (control.kind != ControlKind::TextField && control.kind != ControlKind::PasswordField &&
      control.kind != ControlKind::TextArea) {
    return false;
  }
  // The name is compared byte for byte with the Shift_JIS form of the edit's name.
  if (!AttributeIs(*control.node, "name", name)) return false;
  controls.set_text(controls.context, control.handle, TypedText(control, text));
  return true;
}

bool SetChecked(const PageTree& tree, const FormControls& controls, const PageControl& control,
                const std::string& name, const std::string& value, bool checked) {
  if (control.kind != ControlKind::CheckBox && control.kind != ControlKind::RadioButton) {
    return false;
  }
  if (!AttributeIs(*control.node, "name", name) || !ValueIs(*control.node, value)) return false;
  // Checking a radio button goes through ChooseRadioButton with the table index, so the rest of
  // its group can change with it; unchecking, and any check box, sets only this one control.
  if (checked && control.kind == ControlKind::RadioButton) {
    ChooseRadioButton(tree, controls, control.index);
  } else {
    controls.set_checked(controls.context, control.handle, checked);
  }
  return true;
}

bool SelectItem(const PageTree& tree, const FormControls& controls, const PageControl& control,
                const std::string& name, const std::string& item) {
  if (control.kind != ControlKind::ListBox && control.kind != ControlKind::DropDownList) {
    return false;
  }
  if (!AttributeIs(*control.node, "name", name)) return false;
  const int count = controls.item_count(controls.context, control.handle);
  for (int i = 0; i < count; ++i) {
    const char* value = OptionValue(tree, control.index, i);
    // An item matches by its shown text or by its option value. Only the first match is taken, so
    // of two equal items only the first is chosen.
    if (controls.item_text(controls.context, control.handle, i) != item &&
        (value == nullptr || item != value)) {
      continue;
    }
    // A drop-down list has one current item; a list box adds the item to its selection and leaves
    // other selected items as they were.
    if (control.kind == ControlKind::DropDownList) {
      controls.set_current_item(controls.context, control.handle, i);
    } else {
      controls.set_item_selected(controls.context, control.handle, i, true);
    }
    return true;
  }
  return false;
}

bool Apply(const PageTree& tree, const FormControls& controls, const PageControl& control,
           const FormEdit& edit, const std::string& name, const std::string& value) {
  switch (edit.kind) {
    case FormEditKind::Set:
      return SetText(controls, control, name, value);
    case FormEditKind::Check:
      return SetChecked(tree, controls, control, name, value, true);
    case FormEditKind::Uncheck:
      return SetChecked(tree, controls, control, name, value, false);
    case FormEditKind::Select:
      return SelectItem(tree, controls, control, name, value);
  }
  return false;
}

std::string Unmatched(const FormEdit& edit) {
  const std::string given =
      std::string(FormEditOption(edit.kind)) + " " + edit.name + "=" + edit.value + ": ";
  switch (edit.kind) {
    case FormEditKind::Set:
      return given + "no text field, password field or text area named " + edit.name;
    case FormEditKind::Check:
    case FormEditKind::Uncheck:
      return given + "no check box or radio button named " + edit.name + " with the value " +
             edit.value;
    case FormEditKind::Select:
      return given + "no list named " + edit.name + " has the item " + edit.value;
  }
  return given;
}

}  // namespace

std::string ApplyFormEdits(const PageTree& tree, const FormControls& controls,
                           const std::vector<FormEdit>& edits) {
  const std::vector<PageControl> page = ControlsOf(tree);
  for (const FormEdit& edit : edits) {
    // The page's attribute values are Shift_JIS, so the edit is converted before any comparison.
    const std::string name = SjisFromUtf8(edit.name);
    const std::string value = SjisFromUtf8(edit.value);
    bool matched = false;
    for (const PageControl& control : page) {
      // Every control the edit matches takes it, not just the first: a set edit fills every text
      // field that has that name.
      if (Apply(tree, controls, control, edit, name, value)) matched = true;
    }
    // Edits applied before this one stay applied when this one matches nothing.
    if (!matched) return Unmatched(edit);
  }
  return {};
}

// Numbers submit and image buttons from 1 in table order, counting those without a handle as well.
// `count` ends at the total, which lets the caller tell a number past the end from a button with
// no control.
void* SubmitButtonOf(const PageTree& tree, std::int32_t number, std::int32_t& count) {
  count = 0;
  void* chosen = nullptr;
  for (std::size_t i = 0; i < FilledControls(tree); ++i) {
    const HtmlNode* node = tree.ControlTable[i];
    if (node == nullptr) continue;
    const std::optional<ControlKind> kind = KindOf(*node);
    if (kind != ControlKind::SubmitButton && kind != ControlKind::ImageButton) continue;
    if (++count == number) chosen = ControlHandleOf(*node);
  }
  return chosen;
}

DumpSubmission SubmitDumpForm(const Document& doc, const FormControls& controls,
                              const DumpOptions& options, const SubmitOrigin& origin) {
  DumpSubmission outcome;
  const PageTree& tree = doc.Tree;
  outcome.error = ApplyFormEdits(tree, controls, options.edits);
  if (!outcome.error.empty()) return outcome;

  std::int32_t count = 0;
  void* button = SubmitButtonOf(tree, options.submit, count);
  if (button == nullptr) {
    const std::string number = std::to_string(options.submit);
    // With two buttons where the second has no handle, 2 gives "the button has no control"; 5
    // gives "the page has 2 submit or image buttons".
    outcome.error = options.submit <= count
                        ? "--submit " + number + ": the button has no control"
                        : "--submit " + number + ": the page has " + std::to_string(count) +
                              " submit or image button" + (count == 1 ? "" : "s");
    return outcome;
  }

  SubmitInputs inputs;
  inputs.tree = &tree;
  inputs.controls = &controls;
  inputs.button = button;
  inputs.view_mode = options.mode;
  inputs.current_host = origin.host;
  inputs.address_field = origin.address_field;
  inputs.choice = doc.CharCodeChoice;
  inputs.detected = doc.DetectedCode;
  std::optional<FormSubmission> built = BuildFormSubmission(inputs);
  if (!built) {
    // Abandoned carries no error text from here.
    outcome.result = SubmitResult::Abandoned;
    return outcome;
  }
  outcome.result = SubmitResult::Built;
  outcome.submission = std::move(*built);
  return outcome;
}

std::string SubmissionLines(const FormSubmission& submission, OutputCode code) {
  // Control bytes in the target and body become blanks, so bytes from the page or from the edits
  // cannot act on the terminal.
  const std::string lines = (submission.post ? "POST " : "GET ") +
                            BlankControlBytes(submission.target) + "\n" +
                            BlankControlBytes(submission.body) + "\n";
  // The lines are built in Shift_JIS and converted only when the output code is not Shift_JIS.
  if (code == OutputCode::Sjis) return lines;
  std::string converted;
  AppendUtf8FromSjis(lines, converted);
  return converted;
}

}  // namespace kestrel
