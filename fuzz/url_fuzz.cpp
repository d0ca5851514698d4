// ParseUrl, SplitUrl, FindLastOf and SplitDirFile over arbitrary text. The input is split at
// its first two NUL bytes into the current location, the base address and the reference; the
// first byte chooses whether a base and a fragment output are given and whether the path is
// kept. Every field must stay inside its limit and the separators found must be characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/local_path.h"
#include "net/url.h"
#include "text/sjis.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckFields(const kestrel::UrlParts& location) {
  Check(location.scheme.size() <= kestrel::kMaxSchemeBytes);
  Check(location.host.size() <= kestrel::kMaxHostBytes);
  Check(location.path.size() <= kestrel::kMaxPathBytes);
  Check(location.userinfo.size() <= kestrel::kMaxUserinfoBytes);
}

std::string_view TakeUntilNul(std::string_view& input) {
  const std::size_t nul = input.find('\0');
  const std::string_view part = input.substr(0, nul);
  input.remove_prefix(nul == std::string_view::npos ? input.size() : nul + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  const std::uint8_t choices = data[0];
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string current(TakeUntilNul(input));
  const std::string base(TakeUntilNul(input));
  std::string reference(input);

  kestrel::UrlParts location;
  location.port = 8080;
  kestrel::SplitUrl(current, location);
  CheckFields(location);

  kestrel::ResolvedUrl result;
  std::string fragment;
  const kestrel::UrlParts before = location;
  const int parsed = kestrel::ParseUrl(reference, location, (choices & 1) ? base.c_str() : nullptr,
                                       result, (choices & 2) ? &fragment : nullptr,
                                       (choices & 4) ? kestrel::KeepPath::Yes : kestrel::KeepPath::No);
  CheckFields(location);
  Check(result.scheme.size() <= kestrel::kMaxSchemeBytes);
  Check(result.host.size() <= kestrel::kMaxHostBytes);
  if (parsed == 0) {
    Check(location.scheme == before.scheme && location.host == before.host &&
          location.path == before.path && location.port == before.port);
  }
  if ((choices & 4) && parsed == 1 && !(choices & 1)) Check(location.path == before.path);

  // FindLastOf against a reference built from ByteKind alone.
  const std::string_view set = "/\\:";
  std::size_t expected = std::string_view::npos;
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (kestrel::ByteKind(current, i) == 0 && set.find(current[i]) != std::string_view::npos) {
      expected = i;
    }
  }
  Check(kestrel::FindLastOf(current, set) == expected);

  std::string directory, name;
  kestrel::SplitDirFile(current, directory, name);
  Check(directory + name == current);
  return 0;
}
