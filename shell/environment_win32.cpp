#include "shell/environment.h"

#include <windows.h>

#include <vector>

namespace kestrel {

std::string EnvironmentValue(const char* name) {
  // The first call asks for the size; the value may change in between, so ask until it fits.
  std::vector<char> buffer(256);
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(length + 1);
  }
}

}  // namespace kestrel
