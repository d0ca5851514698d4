// The INI profile functions the settings are read and written with, as a seam: the program
// uses the platform's profile functions, tests a table in memory.
#pragma once

#include <cstddef>
#include <string>

namespace kestrel {

struct IniAccess {
  void* context;
  // Returns the value of `key` in `section` of the INI file at `path`, or `default_value` when
  // the file, the section or the key is missing. The value is at most `capacity` - 1 bytes;
  // callers cut it again with CutToCapacity, so a slot may also return more.
  std::string (*read)(void* context, const std::string& path, const char* section,
                      const char* key, const std::string& default_value, std::size_t capacity);
  // Writes `value` for `key` in `section` of the INI file at `path`, creating the file, the
  // section and the key as needed. A failure is not reported: nothing can be done about it.
  void (*write)(void* context, const std::string& path, const char* section, const char* key,
                const std::string& value);
};

// The platform's own INI functions (GetPrivateProfileStringA, WritePrivateProfileStringA).
const IniAccess& PlatformIniAccess();

}  // namespace kestrel
