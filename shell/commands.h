// The numbered commands every user action ends in: menu items, accelerators, the load button
// and the commands other parts of the program send to the main window.
#pragma once

namespace kestrel {

// Runs the command with id `command` (the low 16 bits of the command message). Ids with no
// handler, among them the notifications of the address field (id 99), do nothing.
void RunCommand(int command);

// Command 1: loads the address in the address field. The page-load procedure arrives with the
// document pipeline and the HTTP client; until then the command leaves everything as it is.
void Navigate();

}  // namespace kestrel
