#include "net/temp_dir.h"

#include <cstdio>
#include <cstdlib>

#include "net/local_path.h"
#include "net/temp_file.h"

namespace kestrel {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

const std::string& FirstNonEmpty(const std::string& first, const std::string& second) {
  return first.empty() ? second : first;
}

// Adds the separator unless the directory already ends in one. FindLastOf looks at characters,
// not bytes, so a folder whose name ends in a kanji with the trail byte 0x5C still gets one.
void AddCandidate(std::vector<std::string>& candidates, std::string directory) {
  if (directory.empty()) return;
  const std::string_view separator(&kDirectorySeparator, 1);
  if (FindLastOf(directory, separator) != directory.size() - 1) directory += kDirectorySeparator;
  if (directory.size() > kMaxTempDirBytes) return;
  candidates.push_back(std::move(directory));
}

}  // namespace

TempDirSources ReadTempDirSources(std::string_view start_directory) {
  TempDirSources sources;
  sources.temp = Environment("TEMP");
  sources.tmp = Environment("TMP");
  sources.home = Environment("HOME");
  sources.homepath = Environment("HOMEPATH");
  sources.start_directory.assign(start_directory);
  sources.program_path = ProgramPath();
  sources.userprofile = Environment("USERPROFILE");
  sources.windir = Environment("WINDIR");
  sources.last_resort = LastResortTempDir();
  return sources;
}

std::vector<std::string> TempDirCandidates(const TempDirSources& sources) {
  std::vector<std::string> candidates;
  AddCandidate(candidates,
               FirstNonEmpty(FirstNonEmpty(sources.temp, sources.tmp),
                             FirstNonEmpty(sources.home, sources.homepath)));
  AddCandidate(candidates, sources.start_directory);
  // The folder the program lives in, whatever the program file is called.
  std::string program_directory, program_name;
  SplitDirFile(sources.program_path, program_directory, program_name);
  AddCandidate(candidates, program_directory);
  AddCandidate(candidates, FirstNonEmpty(sources.userprofile, sources.windir));
  AddCandidate(candidates, sources.last_resort);
  return candidates;
}

std::string FindTempDir(const TempDirSources& sources) {
  for (const std::string& directory : TempDirCandidates(sources)) {
    if (CanWriteTemp(directory)) return directory;
  }
  return {};
}

bool CanWriteTemp(std::string_view directory) {
  const std::string path = std::string(directory) + "tempfile.tmp";
  std::FILE* file = CreateTempFile(path, TempFileMode::Replace);
  if (file == nullptr) return false;
  const bool written = std::fputc(0, file) != EOF;
  const bool closed = std::fclose(file) == 0;
  // The probe has told what it could; it must not stay behind after every fetch.
  std::remove(path.c_str());
  return written && closed;
}

}  // namespace kestrel
