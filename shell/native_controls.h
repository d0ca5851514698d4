// The page's form controls as real Win32 controls: "Edit", "Button", "LISTBOX" and "COMBOBOX"
// children of the view window.
//
// FormControls is only declared here; document/form_controls.h has its slots.
#pragma once

namespace kestrel {

struct FormControls;

// The FormControls of the shell. Controls are children of Shell().ViewWindow, made with
// Shell().Instance and measured with Shell().Metrics, Shell().ScrollBarWidth and
// Shell().PlatformVersion as they are at each call. Radio buttons are plain BS_RADIOBUTTON
// controls: they check nothing themselves, the view chooses them (HandleControlCommand in
// shell/submit_form.h), so that the questions of a form do not share one answer. Lives for
// the whole program.
const FormControls& NativeControls();

// Makes every later parse create native controls for its page, and FreeTree destroy them.
void InstallNativeControls();

// ParkAndResizeControls of the page shown, at the current line pitch: for a change of pitch,
// after it is set and before the view paints again.
void ParkAndResizePageControls();

}  // namespace kestrel
