/*
 * Waits out a fixed delay while keeping the window responsive, by pumping messages and checking a
 * steady clock.
 */
#include "net/wait_pump.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace kestrel {

PumpResult WaitPump(int wait_seconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // Zero or negative seconds give a limit of 0 ms, so the loop ends once one millisecond has
  // passed.
  const std::int64_t limit_ms = wait_seconds > 0 ? std::int64_t{wait_seconds} * 1000 : 0;
  while (true) {
    if (PumpMessages() == PumpResult::Quit) return PumpResult::Quit;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (elapsed > limit_ms) return PumpResult::Continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace kestrel
