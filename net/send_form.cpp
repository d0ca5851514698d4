/*
 * Turns a pressed button into a form submission. BuildFormSubmission finds the pressed control's
 * index. RangeOf picks the form whose [First, End) holds that index and widens it by view mode or
 * host. BodyBuilder then walks each control in the range and appends encoded name=value& pairs. A
 * failure throws Abandoned after its message, or bad_alloc; both are caught at the top, so no
 * partial body is returned. The trailing '&' is dropped, and the body becomes either the GET query
 * on the target or the POST body.
 */
#include "net/send_form.h"

#include <algorithm>
#include <new>

#include "document/char_class.h"
#include "document/element_kind.h"
#include "document/heap_check.h"
#include "document/html_node.h"
#include "feedback/feedback.h"
#include "net/encode_query.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// Building the body failed; its message has been shown.
struct Abandoned {};

// ControlCount is clamped to [0, table size]: a count of 12 with 10 entries gives 10, and -1 gives
// 0.
std::size_t FilledControls(const PageTree& tree) {
  return std::min(tree.ControlTable.size(),
                  static_cast<std::size_t>(std::max(tree.ControlCount, 0)));
}

// The controls a submission reads: [first, end) of ControlTable, and the form element.
struct FormRange {
  std::int32_t first = 0;
  std::int32_t end = 0;
  const HtmlNode* form = nullptr;
};

FormRange RangeOf(const SubmitInputs& inputs, std::int32_t clicked) {
  const PageTree& tree = *inputs.tree;
  const auto filled = static_cast<std::int32_t>(FilledControls(tree));
  const std::int32_t forms = std::clamp(tree.FormCount, 0, kMaxForms);
  // With no forms, every filled control is submitted, and there is no form element to give an
  // action or method.
  if (forms == 0) return {0, filled, nullptr};

  // If no form's range holds the clicked index, the last form is used.
  std::int32_t chosen = forms - 1;
  for (std::int32_t i = 0; i < forms; ++i) {
    const FormRecord& record = tree.FormTable[static_cast<std::size_t>(i)];
    // First is inclusive and End exclusive; the first matching form wins.
    if (record.First <= clicked && clicked < record.End) {
      chosen = i;
      break;
    }
  }
  const FormRecord& record = tree.FormTable[static_cast<std::size_t>(chosen)];
  FormRange range{record.First, record.End, record.Form};

  // Controls that stand between two forms belong to the form before them: in the HTML 2.0
  // view always, elsewhere only on the search host whose pages are written that way.
  const bool last = chosen == forms - 1;
  if (inputs.view_mode == kWideningViewMode) {
    // std::max only ever widens the range. For example, form 0 [2,5) followed by form 1 at First 8
    // becomes [2,8), taking controls 5 to 7.
    range.end = std::max(range.end, last ? filled : tree.FormTable[static_cast<std::size_t>(chosen) + 1].First);
  } else if (!last && inputs.current_host == kFixedSearchHost) {
    range.end = std::max(range.end, tree.FormTable[static_cast<std::size_t>(chosen) + 1].First);
  }
  // Stretches the end to reach the clicked control: with end 5 and clicked 7, the end becomes 8.
  if (range.end <= clicked) range.end = clicked + 1;
  range.first = std::clamp(range.first, 0, filled);
  // The end is clamped between first and filled, so a record beyond the table gives a trimmed or
  // empty range; clicked -1 with no controls gives [0,0).
  range.end = std::clamp(range.end, range.first, filled);
  return range;
}

struct BodyBuilder {
  const SubmitInputs& inputs;
  QueryCode code;
  std::string body;

  const FormControls& controls() const { return *inputs.controls; }

  std::string Encoded(const char* value) const {
    std::optional<std::string> encoded = EncodeQuery(value, code);
    // An encoding failure abandons the whole body; BuildFormSubmission turns Abandoned into no
    // submission.
    if (!encoded) throw Abandoned{};
    return std::move(*encoded);
  }

  void Append(const char* name, const char* value) { AppendPair(body, name, Encoded(value)); }

  // The control's whole text, encoded. A field whose control could not be made sends the
  // value it would have shown.
  void AppendControlText(void* handle, const char* name, const char* initial) {
    if (handle == nullptr) {
      Append(name, initial);
      return;
    }
    const std::string text = controls().text(controls().context, handle);
    Append(name, text.c_str());
  }

  void Input(const HtmlNode& node, void* handle, bool clicked) {
    const char* type = LastAttributeValue(node, "type");
    const char* name = LastAttributeValue(node, "name");
    const char* value = LastAttributeValue(node, "value");
    // An input without a type attribute is treated as a text field.
    if (type == nullptr || NamesEqual(type, "text") || NamesEqual(type, "password")) {
      AppendControlText(handle, name, value);
    } else if (NamesEqual(type, "checkbox") || NamesEqual(type, "radio")) {
      // Unchecked boxes, and boxes whose control could not be made, send nothing.
      if (handle != nullptr && controls().checked(controls().context, handle)) {
        Append(name, value);
      }
    } else if (NamesEqual(type, "image")) {
      // The "?0,0" is appended after encoding, so it goes out as written; only the pressed, named
      // image button sends it.
      if (name != nullptr && clicked) AppendPair(body, name, Encoded(value) + "?0,0");
    } else if (NamesEqual(type, "submit")) {
      if (name != nullptr && clicked) Append(name, value);
    } else if (NamesEqual(type, "hidden")) {
      // Hidden fields are always sent; without a name, AppendPair writes just the value and '&'.
      Append(name, value);
    }
  }

  void Select(const HtmlNode& node, std::int32_t index, void* handle) {
    // A list without a control sends nothing, unlike a text field, which falls back to its initial
    // value.
    if (handle == nullptr) return;
    const char* name = LastAttributeValue(node, "name");
    bool multiple = false;
    LastAttributeValue(node, "multiple", &multiple);
    std::vector<int> items;
    if (multiple) {
      try {
        items = controls().selected_items(controls().context, handle);
      } catch (const std::bad_alloc&) {
        ShowMessageBox("error");
        throw Abandoned{};
      }
    } else {
      // A drop-down list with nothing shown sends nothing.
      const int current = controls().current_item(controls().context, handle);
      if (current >= 0) items.push_back(current);
    }
    for (const int item : items) {
      // An option without a value attribute sends the text the list shows for that item.
      if (const char* value = OptionValue(*inputs.tree, index, item)) {
        Append(name, value);
      } else {
        const std::string text = controls().item_text(controls().context, handle, item);
        Append(name, text.c_str());
      }
    }
  }

  void Control(std::int32_t index, bool clicked) {
    const HtmlNode* node = inputs.tree->ControlTable[static_cast<std::size_t>(index)];
    if (node == nullptr) return;
    void* handle = ControlHandleOf(*node);
    switch (KindOfElement(node->NodeName)) {
      case ElementKind::Input:
        Input(*node, handle, clicked);
        break;
      case ElementKind::Textarea:
        // A text area without a control sends nothing, because no initial value is passed.
        if (handle != nullptr) AppendControlText(handle, LastAttributeValue(*node, "name"), nullptr);
        break;
      case ElementKind::Select:
        Select(*node, index, handle);
        break;
      // Elements of any other kind contribute nothing.
      default:
        break;
    }
  }
};

}  // namespace

void AppendPair(std::string& body, const char* name, std::string_view encoded_value) {
  if (name != nullptr) {
    // Names go out as the page wrote them, but a byte that would end the request line or
    // split it (a control byte or a space) is encoded: a page must not write the request.
    for (const char byte : std::string_view(name)) {
      const auto value = static_cast<unsigned char>(byte);
      // Space becomes "%20", tab "%09", and DEL "%7F"; all other bytes, including '=' and '&',
      // stay as the page wrote them.
      if (value <= 0x20 || value == 0x7F) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        body.push_back('%');
        body.push_back(kHex[value >> 4]);
        body.push_back(kHex[value & 0x0F]);
      } else {
        body.push_back(byte);
      }
    }
    body.push_back('=');
  }
  body.append(encoded_value);
  body.push_back('&');
}

const char* OptionValue(const PageTree& tree, std::int32_t select_index, int item) {
  // An index outside the filled controls, or a negative item, has no option.
  if (select_index < 0 || static_cast<std::size_t>(select_index) >= FilledControls(tree) ||
      item < 0) {
    return nullptr;
  }
  const HtmlNode* select = tree.ControlTable[static_cast<std::size_t>(select_index)];
  if (select == nullptr) return nullptr;
  HtmlNode** children = ChildrenOf(*select);
  if (children == nullptr) return nullptr;
  int number = 0;
  // Walks the null-terminated child array from FirstChildIndex, counting only children named
  // option. With children [option, b, option], item 1 is the third child.
  for (int i = FirstChildIndex(*select); children[i] != nullptr; ++i) {
    if (!NamesEqual(children[i]->NodeName, "option")) continue;
    if (number++ == item) return LastAttributeValue(*children[i], "value");
  }
  return nullptr;
}

std::optional<FormSubmission> BuildFormSubmission(const SubmitInputs& inputs) {
  const PageTree& tree = *inputs.tree;
  const auto filled = static_cast<std::int32_t>(FilledControls(tree));
  std::int32_t clicked = ControlIndexOf(tree, inputs.button);
  // A button not found in the table is treated as the last filled control.
  if (clicked < 0) clicked = filled - 1;
  const FormRange range = RangeOf(inputs, clicked);

  const char* action = nullptr;
  const char* method = nullptr;
  // Action and method are read only when the range's element really is named form.
  if (range.form != nullptr && NamesEqual(range.form->NodeName, "form")) {
    action = LastAttributeValue(*range.form, "action");
    method = LastAttributeValue(*range.form, "method");
  }

  BodyBuilder builder{inputs, ChooseQueryCode(inputs.choice, inputs.detected), {}};
  FormSubmission submission;
  try {
    for (std::int32_t index = range.first; index < range.end; ++index) {
      builder.Control(index, index == clicked);
    }
    // The checkpoint label is converted once and kept for later submissions.
    static const std::string before = SjisFromUtf8("sendform前");
    HeapCheck(before);

    std::string& body = builder.body;
    if (!body.empty()) body.pop_back();  // the last pair's "&"
    // A missing or empty action submits to the address field's text.
    submission.target = action != nullptr && *action != '\0' ? std::string(action)
                                                             : std::string(inputs.address_field);
    // Anything other than a missing method or "get" is sent as POST.
    if (method == nullptr || NamesEqual(method, "get")) {
      // The '?' is added only for a non-empty body, so an empty GET goes to the bare target.
      if (!body.empty()) submission.target += "?" + body;
    } else {
      submission.post = true;
      submission.body = std::move(body);
    }
  } catch (const Abandoned&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    ShowMessageBox("mem error");
    return std::nullopt;
  }
  return submission;
}

}  // namespace kestrel
