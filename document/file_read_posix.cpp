#include "document/file_read.h"

#include <sys/stat.h>

namespace kestrel {

// POSIX has no mandatory share modes: other writers cannot be kept out, so the file is simply
// opened. The reader takes the size once and reads at most that much, so a file that grows
// meanwhile is cut and one that shrinks is read short.
OpenFile OpenDenyingWriters(const std::string& path) {
  return OpenFile(std::fopen(path.c_str(), "rb"));
}

bool LookUpFileSize(const std::string& path, std::uint64_t& size) {
  struct stat entry {};
  if (stat(path.c_str(), &entry) != 0) return false;
  size = static_cast<std::uint64_t>(entry.st_size);
  return true;
}

}  // namespace kestrel
