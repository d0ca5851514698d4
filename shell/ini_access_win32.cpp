/*
 * Fills the IniAccess seam with the platform's private-profile functions; the context pointer is
 * ignored, and reads go through a buffer sized by the caller's capacity.
 */
#include "shell/ini_access.h"

#include <windows.h>

#include <vector>

namespace kestrel {

namespace {

std::string ReadProfileString(void*, const std::string& path, const char* section,
                              const char* key, const std::string& default_value,
                              std::size_t capacity) {
  // With no room even for a terminator, the platform is not called and the result is empty.
  if (capacity == 0) return {};
  std::vector<char> buffer(capacity, '\0');
  const DWORD length = GetPrivateProfileStringA(section, key, default_value.c_str(),
                                                buffer.data(), static_cast<DWORD>(capacity),
                                                path.c_str());
  // The count excludes the terminator; capping it at capacity - 1 keeps the string inside the
  // buffer's value bytes.
  return std::string(buffer.data(), length < capacity ? length : capacity - 1);
}

void WriteProfileString(void*, const std::string& path, const char* section, const char* key,
                        const std::string& value) {
  WritePrivateProfileStringA(section, key, value.c_str(), path.c_str());
}

constexpr IniAccess kPlatformIniAccess = {nullptr, ReadProfileString, WriteProfileString};

}  // namespace

const IniAccess& PlatformIniAccess() { return kPlatformIniAccess; }

}  // namespace kestrel
