// Filling in and sending a page's form from the command line. --set, --check, --uncheck and
// --select change the page's controls as typing and clicking in the window would; --submit
// presses one of its buttons, and the submission is built exactly as the browser builds it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/dump_options.h"
#include "document/document.h"
#include "document/form_controls.h"
#include "net/send_form.h"

namespace kestrel {

// Applies `edits` in order to the controls of `tree`, which `controls` made. Names, texts,
// values and items are typed in UTF-8 and held as Shift_JIS (SjisFromUtf8); they are compared
// byte for byte with the last attribute of that name, as a submission reads it.
//  - Set: every text field, password field and text area named NAME takes TEXT as its whole
//    text: in a text area line breaks become CR LF, as the control holds them; a field with a
//    maxlength keeps at most that many bytes, as typing into it would (never half a
//    double-byte character).
//  - Check: every check box named NAME with that value attribute (an absent one is the empty
//    value) is checked, and every such radio button is chosen as a click chooses it: the
//    other radio buttons of its name in its form are unchecked (ChooseRadioButton).
//  - Uncheck: every such check box or radio button is unchecked.
//  - Select: in every list named NAME, the first item whose text or value attribute is ITEM
//    is chosen: a drop-down list shows it, a multiple-selection list adds it to its selection.
// Returns the first edit that matched nothing, as an error line (UTF-8), or empty; edits
// before it have been made.
std::string ApplyFormEdits(const PageTree& tree, const FormControls& controls,
                           const std::vector<FormEdit>& edits);

// The control of the `number`-th (from 1) submit or image button in ControlTable order, or
// null. `count` receives how many the page has.
void* SubmitButtonOf(const PageTree& tree, std::int32_t number, std::int32_t& count);

// The page a submission starts from, as the window would hold it.
struct SubmitOrigin {
  std::string_view host;           // the current location's host: empty for a local file
  std::string_view address_field;  // the page's address as the address field shows it
};

enum class SubmitResult {
  Built,      // `submission` holds what the button sends
  Refused,    // an edit or the button number matched nothing; `error` says which (UTF-8)
  Abandoned,  // BuildFormSubmission gave up ("mem error", "encode error"): its message shows
};

struct DumpSubmission {
  SubmitResult result = SubmitResult::Refused;
  std::string error;
  FormSubmission submission;
};

// Applies options.edits to the page's controls and presses button options.submit: the form's
// submission with options.mode as the view mode, the page's character code (the menu's choice
// doc.CharCodeChoice and doc.DetectedCode) and `origin`.
DumpSubmission SubmitDumpForm(const Document& doc, const FormControls& controls,
                              const DumpOptions& options, const SubmitOrigin& origin);

// The two lines kestrel-dump prints for a submission, in the output code: "GET TARGET" and an
// empty line, or "POST TARGET" and the body. Bytes below 0x20 and 0x7F are blanks, as the
// page view shows control bytes, so that a page cannot write terminal sequences.
std::string SubmissionLines(const FormSubmission& submission, OutputCode code);

}  // namespace kestrel
