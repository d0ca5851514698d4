// The Feedback table of the running program: message boxes owned by the main window and the
// shell's message pump.
#pragma once

namespace kestrel {

// Installs the shell's Feedback table for the rest of the process. Message boxes are owned by
// the main window while it exists; the pump hands messages on in the main loop's filter order;
// a fatal exit ends the process with its code. Stages and status texts are drawn into the
// status band (status_band.h), the code label into the top band of the main window, and trace
// lines over the view; none of them is kept for a repaint.
void InstallShellFeedback();

}  // namespace kestrel
