#include "document/line_feed.h"

#include <algorithm>

namespace kestrel {

namespace {

// A reader that has to sleep waits for this many lines more than it asked for: a line takes
// far less time to make than a sleep and a wake-up.
constexpr std::int32_t kBatch = 256;

}  // namespace

void LineFeed::Publish(std::int32_t count) {
  // Sequentially consistent with the reader's store of `awaited_`: either the reader sees
  // this count before it sleeps, or this sees its wish and wakes it.
  ready_.store(count, std::memory_order_seq_cst);
  const std::int32_t awaited = awaited_.load(std::memory_order_seq_cst);
  if (awaited != 0 && count >= awaited) {
    const std::lock_guard<std::mutex> lock(mutex_);
    published_.notify_all();
  }
}

std::int32_t LineFeed::Sleep(std::int32_t count) const {
  const std::int32_t wanted = std::min(total_, std::max(count, 0) + kBatch);
  std::unique_lock<std::mutex> lock(mutex_);
  awaited_.store(std::max(wanted, 1), std::memory_order_seq_cst);
  std::int32_t ready = 0;
  published_.wait(lock, [&] {
    ready = ready_.load(std::memory_order_seq_cst);
    return ready >= wanted;
  });
  awaited_.store(0, std::memory_order_relaxed);
  return ready;
}

}  // namespace kestrel
