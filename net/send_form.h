// Form submission: the values of a form's controls, encoded in the page's character code and
// joined as name=value pairs, become a GET address or a POST body.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/form_controls.h"
#include "document/view_mode.h"

namespace kestrel {

// The view mode whose forms also take the controls that stand after their end.
inline constexpr ViewMode kWideningViewMode = ViewMode::Html20;

// The host whose result pages put a form's controls apart from its form element: its forms
// take the controls up to the next form in every view mode.
inline constexpr std::string_view kFixedSearchHost = "www.google.co.jp";

struct FormSubmission {
  bool post = false;   // false: GET, the body is already part of the target
  std::string target;  // what goes into the address field
  std::string body;    // the POST body; empty for a GET
};

struct SubmitInputs {
  const PageTree* tree = nullptr;
  const FormControls* controls = nullptr;
  void* button = nullptr;              // the control that was pressed
  ViewMode view_mode = ViewMode::Html40;
  std::string_view current_host;       // the current location's host
  std::string_view address_field;      // the address field's text: the target without action
  CharCode choice = CharCode::Auto;    // the character-code menu choice
  std::int32_t detected = CodeNone;    // DetectedCode of the page
};

// Builds what pressing `button` sends: the form that holds it, its method and action, and
// each control's value (text fields, checked boxes and radio buttons, hidden fields, the
// pressed submit or image button, list selections, text areas) encoded by EncodeQuery.
// Runs the checkpoint "sendform前". Abandons the submission (none) after "mem error" (the body
// or a control's text could not be had), "error" (the selections of a list) or "encode error"
// (EncodeQuery), so half a body is never sent.
std::optional<FormSubmission> BuildFormSubmission(const SubmitInputs& inputs);

// The value attribute of the `item`-th option (from 0) of the select at ControlTable index
// `select_index`, counting only children named option; null when that option has no value or
// does not exist.
const char* OptionValue(const PageTree& tree, std::int32_t select_index, int item);

// Appends name "=" value "&" to `body`, or value "&" without a name.
void AppendPair(std::string& body, const char* name, std::string_view encoded_value);

}  // namespace kestrel
