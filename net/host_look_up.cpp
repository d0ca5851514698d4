#include "net/host_look_up.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "feedback/feedback.h"
#include "net/wait_pump.h"

namespace kestrel {

namespace {

// What the look-up thread and the waiting fetch share. The thread holds it too, so that a
// fetch that stops waiting (Quit) leaves nothing the thread still writes to.
struct PendingLookUp {
  std::string host;
  HostLookUp look_up = nullptr;
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  bool found = false;
  std::uint32_t address = 0;
};

void RunLookUp(const std::shared_ptr<PendingLookUp>& pending) {
  std::uint32_t address = 0;
  const bool found = pending->look_up(pending->host, address);
  const std::lock_guard lock(pending->mutex);
  pending->found = found;
  pending->address = address;
  pending->done = true;
  pending->answered.notify_all();
}

}  // namespace

LookUpResult LookUpPumping(HostLookUp look_up, const std::string& host,
                           std::uint32_t& address) {
  std::shared_ptr<PendingLookUp> pending;
  try {
    pending = std::make_shared<PendingLookUp>();
    pending->host = host;
    pending->look_up = look_up;
    std::thread(RunLookUp, pending).detach();
  } catch (const std::exception&) {
    // No memory or no thread: the look-up blocks the window as a plain call would.
    return look_up(host, address) ? LookUpResult::Found : LookUpResult::NotFound;
  }

  const std::chrono::milliseconds interval(kPumpIntervalMs);
  std::unique_lock lock(pending->mutex);
  while (!pending->answered.wait_for(lock, interval, [&] { return pending->done; })) {
    lock.unlock();
    const PumpResult pumped = PumpMessages();
    lock.lock();
    if (pumped == PumpResult::Quit) return LookUpResult::Quit;
  }
  if (!pending->found) return LookUpResult::NotFound;
  address = pending->address;
  return LookUpResult::Found;
}

}  // namespace kestrel
