/*
 * Derives paths beside the running program from its own path: the help page in the same folder,
 * and the documentation file with the program's extension swapped.
 */
#include "net/program_files.h"

#include "net/local_path.h"
#include "text/sjis.h"

namespace kestrel {

namespace {

constexpr std::string_view kProgramSeparators = "\\/";
constexpr std::string_view kProgramExtension = ".EXE";
constexpr std::string_view kDocumentationExtension = ".DOC";

// Where the file-name part of `path` begins.
std::size_t NameStart(std::string_view path) {
  // Only slash and backslash count here, and FindLastOf skips the trail bytes of double-byte
  // characters.
  const std::size_t separator = FindLastOf(path, kProgramSeparators);
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string HelpPagePath(std::string_view program_path) {
  return std::string(program_path.substr(0, NameStart(program_path))) + kHelpPageName;
}

std::string DocumentationPath(std::string_view program_path) {
  std::string path(program_path);
  const std::size_t name = NameStart(program_path);
  const std::size_t found = FindNoCase(program_path.substr(name), kProgramExtension);
  if (found == std::string_view::npos) return path + std::string(kDocumentationExtension);
  // "C:\APP\K.EXE" becomes "C:\APP\K.DOC"; a name without ".EXE" gets ".DOC" appended instead.
  path.replace(name + found, kProgramExtension.size(), kDocumentationExtension);
  return path;
}

}  // namespace kestrel
