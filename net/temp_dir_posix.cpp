/*
 * The POSIX platform parts of the temp-directory search.
 */
#include <limits.h>
#include <unistd.h>

#include "net/temp_dir.h"

namespace kestrel {

const char kDirectorySeparator = '/';

std::string ProgramPath() {
  char path[PATH_MAX];
  // readlink writes no terminator, so its returned length builds the string; failure (-1) gives
  // empty.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string LastResortTempDir() { return "/tmp/"; }

}  // namespace kestrel
