// The program's message loop and the pump long operations run between their steps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "feedback/feedback.h"

namespace kestrel {

// Hands one message on in the program's filter order: the accelerator table first (for the
// main window), then the keys the address field leaves to the program (Enter sends the load
// command, Tab and Shift+Tab focus the view), then the find dialog while it is open, then
// translation and dispatch.
void DispatchFiltered(MSG& message);

// Runs the message loop until the quit message arrives; returns the quit message's code.
int RunMessageLoop();

// Hands on every message already waiting, without waiting for more. Returns Quit when it
// meets the quit message (which it removes); Continue otherwise.
PumpResult PumpWaitingMessages();

// Which window a message left in the queue after the loop ended was for.
enum class LeftoverTarget { MainWindow, ViewWindow, AddressField, Other };

// The text of the box that reports a message left after the loop: "main  %u", "child %u",
// "edit  %u" with the message number, or "%u %u" with the window handle and the message
// number for any other window.
std::string LeftoverMessageText(LeftoverTarget target, std::uint32_t window,
                                std::uint32_t message);

}  // namespace kestrel
