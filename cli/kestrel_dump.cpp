// kestrel-dump: loads a document through the whole pipeline and prints what a view shows.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/dump_feedback.h"
#include "cli/dump_load.h"
#include "cli/dump_options.h"
#include "cli/dump_output.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  const ParsedOptions parsed = ParseDumpOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    std::fputs(DumpUsage(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kestrel-dump: %s\n%s", parsed.error.c_str(), DumpUsage());
    return 2;
  }
  const DumpOptions& options = parsed.options;

  DumpFeedback feedback(stderr, options.stages);
  auto doc = LoadForDump(options);
  if (doc == nullptr) {
    std::fprintf(stderr, "kestrel-dump: cannot read %s\n", options.address.c_str());
    return 1;
  }

  const DumpSink sink{stdout, [](void* context, std::string_view bytes) {
                        std::fwrite(bytes.data(), 1, bytes.size(), static_cast<std::FILE*>(context));
                      }};
  WriteDump(*doc, options, sink);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
