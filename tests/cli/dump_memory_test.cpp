// kestrel-dump when memory runs out. This program replaces the global operator new
// (tests/failing_allocations.h) so that a test can make every allocation from a given size on
// fail; it is a program of its own so that no other test runs under that allocator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "run_dump.h"
#include "tests/failing_allocations.h"

namespace kestrel {
namespace {

using testing_cli::DumpRun;
using testing_cli::RunDumpWith;
using testing_cli::TestFolder;

using memory_testing::FailingAllocations;

// A line of 4 MB loads in pieces of that size, but its row of cells takes four times as much:
// as a line of 150 MB does in a 32-bit process, the row cannot be had.
TEST(DumpMemory, NoRoomForARowEndsTheDumpWithAMessage) {
  const std::string line(4 << 20, 'a');
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string page;
  } cases[] = {
      {"the source without wrapping", {"--view", "source", "--no-wrap"}, line + "\n"},
      {"the tree listing", {"--view", "tree"},
       "<html><body><pre>" + line + "</pre></body></html>\n"},
  };
  const TestFolder work;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::filesystem::path file = work.path() / "long.html";
    std::ofstream(file, std::ios::binary) << test.page;
    std::vector<std::string> arguments = test.options;
    arguments.push_back(file.string());
    DumpRun run;
    {
      const FailingAllocations failing(8 << 20);
      run = RunDumpWith(arguments, work.path());
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string told =
        "kestrel-dump: out of memory: the page is too large for this process\n";
    ASSERT_GE(run.errors.size(), told.size()) << run.errors;
    EXPECT_EQ(run.errors.substr(run.errors.size() - told.size()), told);
  }
}

}  // namespace
}  // namespace kestrel
