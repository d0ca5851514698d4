// Lines handed over in order from the thread that makes them to the thread that reads them.
//
// The maker publishes how many lines are done; a line below that count never changes again.
// The reader asks for a line and sleeps only when it is not done yet, and then until a batch
// of lines is, so that a reader that keeps catching up is not woken once a line.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kestrel {

class LineFeed {
 public:
  // `total`: how many lines the maker will publish in all.
  explicit LineFeed(std::int32_t total) : total_(total) {}

  // Lines below `count` are done. Counts only grow; `total` ends the feed.
  void Publish(std::int32_t count);

  // Waits until lines below `count` (at most `total`) are done and returns how many are: at
  // least `count`, often more.
  std::int32_t WaitFor(std::int32_t count) const {
    const std::int32_t ready = ready_.load(std::memory_order_acquire);
    return ready >= count ? ready : Sleep(count);
  }

  std::int32_t Total() const { return total_; }

 private:
  std::int32_t Sleep(std::int32_t count) const;

  const std::int32_t total_;
  std::atomic<std::int32_t> ready_{0};
  // The count the sleeping reader waits for; 0 while it does not sleep.
  mutable std::atomic<std::int32_t> awaited_{0};
  mutable std::mutex mutex_;
  mutable std::condition_variable published_;
};

}  // namespace kestrel
