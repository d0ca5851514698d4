// Command-line options of kestrel-dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"

namespace kestrel {

enum class DumpView { Source, Sgml };
enum class OutputCode { Utf8, Sjis };

struct DumpOptions {
  DumpView view = DumpView::Source;
  CharCode code = CharCode::Auto;
  bool keep_comments = false;
  std::int32_t size_limit_kb = 0;
  OutputCode out = OutputCode::Utf8;
  bool info = false;
  bool stages = false;
  std::string address;
};

struct ParsedOptions {
  DumpOptions options;
  bool help = false;
  std::string error;  // empty when the command line was understood
};

// Reads the arguments after the program name. Unknown options, missing values and a missing
// or second address are errors.
ParsedOptions ParseDumpOptions(const std::vector<std::string>& arguments);

// The usage text printed for --help and after an error.
const char* DumpUsage();

}  // namespace kestrel
