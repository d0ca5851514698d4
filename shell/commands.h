// The numbered commands every user action ends in: menu items, accelerators, the load button
// and the commands other parts of the program send to the main window.
#pragma once

#include "shell/navigate.h"

namespace kestrel {

// Runs the command with id `command` (the low 16 bits of the command message). Ids with no
// handler, among them the notifications of the address field (id 99), do nothing.
void RunCommand(int command);

// Puts the character-code menu's check mark on the document's choice alone. The document's
// CharCodeChoice is the one the conversion reads and every newly read text resets to AUTO, so
// it is the only record of the choice; the menu follows it.
void ShowCharCodeCheck();

}  // namespace kestrel
