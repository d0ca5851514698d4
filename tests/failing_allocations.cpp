#include "tests/failing_allocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> failing_size{SIZE_MAX};

}  // namespace

void* operator new(std::size_t size) {
  if (size >= failing_size.load()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace kestrel::memory_testing {

FailingAllocations::FailingAllocations(std::size_t size) { failing_size = size; }

FailingAllocations::~FailingAllocations() { failing_size = SIZE_MAX; }

}  // namespace kestrel::memory_testing
