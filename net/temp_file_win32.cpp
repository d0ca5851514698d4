#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include "net/temp_file.h"

namespace kestrel {

std::FILE* CreateTempFile(const std::string& path, TempFileMode mode) {
  // A symbolic link or junction standing at the path is a reparse point: refuse it rather than
  // write through it.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return nullptr;
  }
  const DWORD disposition = mode == TempFileMode::Exclusive ? CREATE_NEW : CREATE_ALWAYS;
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
  return file;
}

}  // namespace kestrel
