#include <windows.h>

#include "net/temp_dir.h"

namespace kestrel {

const char kDirectorySeparator = '\\';

std::string ProgramPath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path cut to fit the buffer is no path at all.
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(path, length);
}

std::string LastResortTempDir() { return "C:\\"; }

}  // namespace kestrel
