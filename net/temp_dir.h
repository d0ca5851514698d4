// Choosing the directory where fetched documents are written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The longest directory FindTempDir gives: with a 12-byte file name ("TEMPFILE.HTM",
// "TEMPFILE.BIN", "tempfile.tmp") after it, a path still fits in 259 bytes.
inline constexpr std::size_t kMaxTempDirBytes = 259 - 12;

// Where FindTempDir looks, in its order. ReadTempDirSources fills it for the running program;
// tests fill it by hand.
struct TempDirSources {
  std::string temp, tmp, home, homepath;  // environment variables TEMP, TMP, HOME, HOMEPATH
  std::string start_directory;            // the current directory as it was at program start
  std::string program_path;               // the program's own file path
  std::string userprofile, windir;        // environment variables USERPROFILE, WINDIR
  std::string last_resort;                // the root of drive C ("/tmp/" off Windows)
};

// The sources for the running program, with the environment read now. `start_directory` is
// the current directory the shell recorded at start-up.
TempDirSources ReadTempDirSources(std::string_view start_directory);

// The directories FindTempDir tries, in order, each ending in a separator: the first non-empty
// of TEMP, TMP, HOME, HOMEPATH; the start directory; the program's directory; the first
// non-empty of USERPROFILE, WINDIR; the last resort. Empty sources and directories longer than
// kMaxTempDirBytes are left out.
std::vector<std::string> TempDirCandidates(const TempDirSources& sources);

// The first candidate where CanWriteTemp succeeds, or empty when none does. Runs afresh for
// every fetch, since a directory may stop being writable.
std::string FindTempDir(const TempDirSources& sources);

// Creates "tempfile.tmp" in `directory` (which ends in a separator) without following a link
// standing there, writes one zero byte, closes and removes it; true only if the file could be
// made, written and closed.
bool CanWriteTemp(std::string_view directory);

// Platform parts (temp_dir_win32.cpp, temp_dir_posix.cpp).
// The separator between a directory and a file name: '\' on Windows, '/' elsewhere.
extern const char kDirectorySeparator;
// The program's own file path, or empty.
std::string ProgramPath();
// The directory of last resort: "C:\" on Windows, "/tmp/" elsewhere.
std::string LastResortTempDir();

}  // namespace kestrel
