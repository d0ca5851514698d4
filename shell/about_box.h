// The About box, and the history trace drawn after it.
#pragma once

#include <string>

#include "document/line_store.h"

namespace kestrel {

// The About box's text (Shift_JIS), one item a line: "Kestrel 32bit版", "Version 0.02β", the
// maker's notice, the document's line count, the compiler the program was built with, and how
// the document's lines ended ("LF", "CR" or "CRLF").
std::string AboutText(const LineStore& lines);

// Command 112: AboutText in a message box captioned "About"; once it is closed, TraceHistory.
void ShowAbout();

// Draws the history ring over the top of the view with TraceLine: " ADDRESS " at y = 20 * slot
// for each slot that holds an address, then " INDEX " (the current slot, -1 before the first
// load) at y = 320. The lines stay until the view is painted again.
void TraceHistory();

}  // namespace kestrel
