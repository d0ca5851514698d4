// The Feedback table of the running program: message boxes owned by the main window and the
// shell's message pump.
#pragma once

namespace kestrel {

// Installs the shell's Feedback table for the rest of the process. Message boxes are owned by
// the main window while it exists; the pump hands messages on in the main loop's filter order;
// a fatal exit ends the process with its code. The status band is not drawn yet: stages,
// status texts and trace lines are dropped until the band and the trace painter exist.
void InstallShellFeedback();

}  // namespace kestrel
