/*
 * Win32 versions of the header's calls: a share-mode open through the C runtime, and the file's
 * size read from its attribute data.
 */
#include "document/file_read.h"

#include <share.h>
#include <windows.h>

namespace kestrel {

OpenFile OpenDenyingWriters(const std::string& path) {
  return OpenFile(_fsopen(path.c_str(), "rb", _SH_DENYWR));
}

bool LookUpFileSize(const std::string& path, std::uint64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA entry{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &entry)) return false;
  // The size arrives as two 32-bit halves, joined with the high half above the low.
  size = (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
  return true;
}

}  // namespace kestrel
