#include "shell/submit_form.h"

#include <optional>
#include <string>

#include "document/form_controls.h"
#include "document/heap_check.h"
#include "net/send_form.h"
#include "net/url.h"
#include "shell/native_controls.h"
#include "shell/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/window_text.h"
#include "text/utf8.h"

namespace kestrel {

void SubmitForm(HWND button) {
  ShellState& shell = Shell();
  const Document& doc = *shell.Doc;
  const std::string address = WindowText(shell.AddressField);

  SubmitInputs inputs;
  inputs.tree = &doc.Tree;
  inputs.controls = &NativeControls();
  inputs.button = button;
  inputs.view_mode = shell.Options.Mode;
  inputs.current_host = shell.Location.host;
  inputs.address_field = address;
  inputs.choice = doc.CharCodeChoice;
  inputs.detected = doc.DetectedCode;
  std::optional<FormSubmission> submission = BuildFormSubmission(inputs);
  if (!submission) return;

  SetWindowTextA(shell.AddressField, submission->target.c_str());
  if (submission->post) shell.Http.PostBody = std::move(submission->body);
  HeapCheck(SjisFromUtf8("sendform直前"));
  // The whole load runs inside this call; it replaces the page, and with it the button.
  SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
  // Only the load of the submission posts: a later reload of the address is a GET.
  shell.Http.PostBody.reset();
}

void HandleControlCommand(HWND control, int id, int notification) {
  if (control == nullptr) return;  // not from a control
  if (id == kSubmitControlId) {
    if (notification != kDeferredSubmit) {
      // The load replaces the page and destroys its controls, this button among them; the
      // button is still inside its own click handling, and a control destroyed there takes
      // the program down with it. The submission runs when the click is over.
      PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(kSubmitControlId, kDeferredSubmit),
                   reinterpret_cast<LPARAM>(control));
      return;
    }
    // A page loaded meanwhile (another click, a key) has taken the button away.
    if (ControlIndexOf(Shell().Doc->Tree, control) < 0) return;
    SubmitForm(control);
    HeapCheck(SjisFromUtf8("sendform後"));
    return;
  }
  // ChooseRadioButton leaves every control that is not a radio button alone.
  if (notification == BN_CLICKED && id >= kFirstFieldId) {
    ChooseRadioButton(Shell().Doc->Tree, NativeControls(), id - kFirstFieldId);
  }
}

}  // namespace kestrel
