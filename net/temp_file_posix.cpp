#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "net/temp_file.h"

namespace kestrel {

std::FILE* CreateTempFile(const std::string& path, TempFileMode mode) {
  const int how = mode == TempFileMode::Exclusive ? O_CREAT | O_EXCL : O_CREAT | O_TRUNC;
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | how, 0600);
  if (descriptor < 0) return nullptr;
  // O_NOFOLLOW guards the last part of the path; a fifo or device planted there is refused too.
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return nullptr;
  }
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) ::close(descriptor);
  return file;
}

}  // namespace kestrel
