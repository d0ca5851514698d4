// Form submission in the shell: a press of a form's submit or image button becomes a load of
// the form's target, and the view's other control notifications are answered here too.
#pragma once

#include <windows.h>

namespace kestrel {

// Builds the submission of the form that holds `button` (BuildFormSubmission, net/send_form.h)
// from the page shown, the view mode, the current host, the address field and the page's
// character code, and when there is one loads it as the load command does: the target goes
// into the address field, a POST body into Shell().Http.PostBody for that one load, and
// command 1 runs Navigate before this returns. Nothing is loaded when the submission was
// abandoned (its message has been shown).
void SubmitForm(HWND button);

// The notification code of the WM_COMMAND the view posts to itself to submit a form once the
// button's click is over.
inline constexpr int kDeferredSubmit = 0x7FFF;

// A WM_COMMAND notification that a control of the page sent to the view. A submit or image
// button (id 1) submits its form, once its click handling is over (the view posts itself the
// notification kDeferredSubmit, and a button that the page no longer has submits nothing), and
// runs the checkpoint "sendform後"; a click on a radio
// button (id 200 + index) checks it and unchecks the other answers to the same question;
// everything else, reset and plain buttons included, is ignored.
void HandleControlCommand(HWND control, int id, int notification);

}  // namespace kestrel
