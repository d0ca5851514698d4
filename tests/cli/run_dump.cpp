/*
 * Runs kestrel-dump inside the test process. RunDumpWith parses the options, points temporary
 * files at the given folder, and collects standard output into a string through a sink callback.
 * Standard error goes to a file in that folder, which is read back and then deleted. TestFolder
 * gives each test its own empty directory.
 */
#include "run_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "cli/dump_options.h"
#include "cli/dump_run.h"
#include "cli/process_id.h"

namespace kestrel::testing_cli {

DumpRun RunDumpWith(const std::vector<std::string>& arguments,
                    const std::filesystem::path& folder) {
  DumpRun run;
  const ParsedOptions parsed = ParseDumpOptions(arguments);
  // A parse error or a help request returns before anything runs, so the status stays at -1.
  if (!parsed.error.empty() || parsed.help) {
    run.errors = parsed.error;
    return run;
  }
  TempDirSources sources;
  sources.temp = folder.string();
  const std::filesystem::path errors_path = folder / "stderr.txt";
  std::FILE* errors = std::fopen(errors_path.string().c_str(), "wb");
  if (errors == nullptr) {
    run.errors = "cannot open " + errors_path.string();
    return run;
  }
  const DumpSink out{&run.out, [](void* context, std::string_view bytes) {
                       static_cast<std::string*>(context)->append(bytes);
                     }};
  run.status = RunDump(parsed.options, sources, out, errors);
  // Closing the file first flushes its buffered bytes before FileBytes reads them back.
  std::fclose(errors);
  run.errors = FileBytes(errors_path);
  std::filesystem::remove(errors_path);
  return run;
}

TestFolder::TestFolder() {
  // The process id keeps apart the same test run from two builds at once.
  path_ = std::filesystem::temp_directory_path() /
          ("kestrel-dump-" + std::to_string(CurrentProcessId()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
  // Leftovers from an earlier run with the same process id and test name are cleared.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
  // The error_code overload keeps the destructor from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace kestrel::testing_cli
