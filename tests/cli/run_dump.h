// kestrel-dump run inside the test's process, from its command line to its exit status, as
// its main runs it: what it printed on standard output and on standard error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::testing_cli {

struct DumpRun {
  int status = -1;     // RunDump's exit status; -1 when the command line was not understood
  std::string out;     // standard output
  std::string errors;  // standard error; the option error when the status is -1
};

// Parses `arguments` and runs the dump, with `folder` (an existing directory) as the place
// for temporary files and for the captured standard error.
DumpRun RunDumpWith(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

// A directory of the running test's own, created empty and removed again at the end.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

}  // namespace kestrel::testing_cli
