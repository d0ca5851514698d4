// An INI file in memory behind the IniAccess seam, which remembers the order of every read
// and write.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/ini_access.h"

namespace kestrel::testing {

struct FakeIni {
  std::map<std::string, std::string> values;  // "SECTION/key" -> value
  std::vector<std::string> reads;             // keys in the order read
  std::vector<std::string> writes;            // "key=value" in the order written
  std::vector<std::string> paths;             // the path of every call

  IniAccess Access() { return IniAccess{this, Read, Write}; }

  static std::string Read(void* context, const std::string& path, const char* section,
                          const char* key, const std::string& default_value, std::size_t) {
    auto& ini = *static_cast<FakeIni*>(context);
    ini.reads.push_back(key);
    ini.paths.push_back(path);
    const auto found = ini.values.find(std::string(section) + "/" + key);
    return found == ini.values.end() ? default_value : found->second;
  }

  static void Write(void* context, const std::string& path, const char* section,
                    const char* key, const std::string& value) {
    auto& ini = *static_cast<FakeIni*>(context);
    ini.writes.push_back(std::string(key) + "=" + value);
    ini.paths.push_back(path);
    ini.values[std::string(section) + "/" + key] = value;
  }
};

}  // namespace kestrel::testing
