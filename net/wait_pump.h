// The fixed pause of a fetch, during which the window stays alive.
#pragma once

#include "feedback/feedback.h"

namespace kestrel {

// How long any wait on the network (a look-up, a connection, room to send, bytes to read)
// lasts before the window gets its messages again.
inline constexpr int kPumpIntervalMs = 50;

// Pumps window messages (PumpMessages), sleeping 1 ms whenever none are waiting, until more
// than `wait_seconds` x 1000 ms have passed; with 0 it lasts until the clock has moved on. It
// is a fixed delay, not a timeout: it always runs in full unless a pump answers Quit, which
// ends it at once and is returned so that the caller can end its own work cleanly.
PumpResult WaitPump(int wait_seconds);

}  // namespace kestrel
