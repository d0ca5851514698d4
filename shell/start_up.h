// Start-up and shutdown of the program, around the message loop.
#pragma once

#include <windows.h>

#include <string_view>

namespace kestrel {

// Starts the program, in this order: installs the shell's Feedback table, the native form
// controls and the heap checkpoints' check (InstallAllocatorHeapCheck); loads the
// accelerators "accel"; opens "history.log" in the working directory (running without it
// when that fails); records the start-up directory, the instance and the platform version;
// registers the main and view window classes; reads the settings from the INI file; creates
// and shows the main window; creates the view, the address field (showing the home page
// setting) and the load button and lays them out; checks the menu items of the current
// settings; and, when `command_line` names an address after the program path (the first
// token that is not empty and does not begin with "/"), puts it into the address field and
// sends the load command. Returns false, having written nothing, when the main window cannot
// be created.
bool StartUp(HINSTANCE instance, int show_command, std::string_view command_line);

// Writes the settings to the INI file and closes the history log: what must not be lost
// however the program ends. ShutDown begins with it; a quit met inside a fetch's message
// pumping, which ends the process at once, calls it first.
void SaveSettingsAndHistory();

// Ends the program after the message loop, in this order: writes the settings to the INI
// file; closes the history log; checks the heap (a broken heap ends the process at once with
// the text "4187"); reports a message still queued in a box captioned "KST"; stops the socket
// library if it was started; unregisters both window classes and destroys the main icon.
void ShutDown();

}  // namespace kestrel
