// Allocations that fail on purpose, for tests of what the program does when memory runs out.
//
// failing_allocations.cpp replaces the global operator new and delete: a test program that
// uses this header takes that file among its sources, once, and runs no other tests, so that
// none of them runs under that allocator.
#pragma once

#include <cstddef>

namespace kestrel::memory_testing {

// Allocations of `size` bytes or more fail (throw std::bad_alloc) while one of these lives.
class FailingAllocations {
 public:
  explicit FailingAllocations(std::size_t size);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace kestrel::memory_testing
