// kestrel-dump: loads a document through the whole pipeline and prints what a view shows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/dump_feedback.h"
#include "cli/dump_fetch.h"
#include "cli/dump_load.h"
#include "cli/dump_options.h"
#include "cli/dump_output.h"
#include "cli/raw_write.h"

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
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kestrel-dump: %s\n%s", parsed.error.c_str(), DumpUsage());
    return 2;
  }
  const DumpOptions& options = parsed.options;

  DumpFeedback feedback(stderr, options.stages);
  const DumpAddress address = ResolveDumpAddress(options.address);
  std::unique_ptr<Document> doc;
  switch (address.kind) {
    case AddressKind::Unsupported:
      return 1;  // the message box named the scheme
    case AddressKind::Http: {
      HttpDump fetched = LoadHttpForDump(options, address, ReadTempDirSources(StartDirectory()));
      if (options.request) {
        std::fflush(stderr);
        WriteRaw(stderr, fetched.request);
      }
      const std::string failure = HttpDumpFailure(fetched, address.canonical);
      if (!failure.empty()) {
        std::fprintf(stderr, "kestrel-dump: %s\n", failure.c_str());
        return 1;
      }
      doc = std::move(fetched.doc);
      break;
    }
    case AddressKind::Local:
      doc = LoadForDump(options);
      if (doc == nullptr) {
        std::fprintf(stderr, "kestrel-dump: cannot read %s\n", options.address.c_str());
        return 1;
      }
      break;
  }

  const DumpSink sink{stdout, [](void* context, std::string_view bytes) {
                        std::fwrite(bytes.data(), 1, bytes.size(), static_cast<std::FILE*>(context));
                      }};
  WriteDump(*doc, options, sink);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
