// kestrel-dump: loads a document through the whole pipeline and prints what a view shows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/dump_options.h"
#include "cli/dump_output.h"
#include "cli/dump_run.h"
#include "net/temp_dir.h"

namespace {

// The directory the dump was started in, as FindTempDir's start directory; empty when it
// cannot be told.
std::string StartDirectory() {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? std::string() : directory.string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kestrel;
  const ParsedOptions parsed = ParseDumpOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    std::fputs(DumpUsage(), stdout);
    return kDumpDone;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kestrel-dump: %s\n%s", parsed.error.c_str(), DumpUsage());
    return kDumpMisguided;
  }
  const DumpSink sink{stdout, [](void* context, std::string_view bytes) {
                        std::fwrite(bytes.data(), 1, bytes.size(), static_cast<std::FILE*>(context));
                      }};
  const int status =
      RunDump(parsed.options, ReadTempDirSources(StartDirectory()), sink, stderr,
              PageAtExit::LeftToTheProcess);
  const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
  return status == kDumpDone && !written ? kDumpFailed : status;
}
