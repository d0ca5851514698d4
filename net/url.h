// Addresses: splitting a URL into its parts and resolving it against the current location.
//
// Only two schemes exist, "http" and "file". Everything is Shift_JIS; the scheme names and the
// characters ':' '/' '\' '@' '#' '.' are single-byte and compared byte by byte. Nothing is
// percent-decoded, no host name is case-folded and no "//" or "." segment inside a path is
// normalised.
//
// Field limits. Every field of UrlParts has a fixed capacity, and a text that does not fit is
// cut at that capacity (never in the middle of a double-byte character) rather than refused:
//  - a host of more than 63 bytes is cut; the fetch then goes to the cut name, which in practice
//    fails with "host %s not found" and names the host that was tried;
//  - a userinfo of more than 63 bytes is cut; the server then refuses the credentials;
//  - a scheme longer than 15 bytes can never be "http" or "file", so it is refused with the
//    unsupported-scheme message (which shows it whole) before any field is written;
//  - a stored path of more than 259 bytes is cut (ParseUrl's path output is never cut).
// Ports are read as leading decimal digits and stored unsigned, so 1-65535 print as typed. A
// number above 65535 is stored as 0, which no connection can reach: wrapping it instead would
// turn 65616 into 80 and quietly reach a different service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr std::size_t kMaxSchemeBytes = 15;
inline constexpr std::size_t kMaxHostBytes = 63;
inline constexpr std::size_t kMaxPathBytes = 259;
inline constexpr std::size_t kMaxUserinfoBytes = 63;
inline constexpr std::uint16_t kDefaultHttpPort = 80;

// The parts of one URL. The program navigates from one of them, its current location, which is
// empty (all texts empty, port 0) until the first load.
struct UrlParts {
  std::string scheme;  // "http", "file" or empty; at most kMaxSchemeBytes
  std::string host;    // without userinfo and port; at most kMaxHostBytes
  std::uint16_t port = 0;
  std::string path;      // request path (http) or local file path (file); at most kMaxPathBytes
  std::string userinfo;  // what stood before '@' in the last URL given to ParseUrl, else empty
};

// The address a ParseUrl call resolved to. The path is not cut to kMaxPathBytes.
struct ResolvedUrl {
  std::string scheme;
  std::string host;
  std::uint16_t port = 0;
  std::string path;
};

// Whether ParseUrl stores the resolved path as the current path. Image fetches keep the page's
// path so that the page's own links still resolve against it.
enum class KeepPath { No, Yes };

// Overwrites scheme, host, path (and, when the text names a host, port) of `location` from an
// absolute URL text, resolving nothing. userinfo is left alone; a userinfo inside the text's
// authority is dropped from the host. Used to apply a document's base address and to go back
// to an earlier location.
void SplitUrl(std::string_view text, UrlParts& location);

// Resolves `text` against `location` (or, when `base_href` is not null, against the base
// address, which is applied to `location` with SplitUrl first) and updates `location`: the
// scheme, for http the host and port, the userinfo (always: cleared, then set when the text has
// one) and, unless `keep_path` is Yes, the path. The resolved parts go to `result`. When
// `fragment` is not null, `text` is cut at its last '#' and what followed goes to `*fragment`
// (empty when there is no '#'); with a null `fragment` the text is left whole.
// Draws the trace line "base=%s" or "hostbak=%s" first.
// Returns 1, or 0 for a scheme other than "http" and "file" (case-sensitive): that shows
// "スキーマ %s は、サポートされていない" in a message box and changes nothing.
int ParseUrl(std::string& text, UrlParts& location, const char* base_href, ResolvedUrl& result,
             std::string* fragment, KeepPath keep_path);

// The address a fetch of `url` shows and records: "scheme://host" and the path, with ":port"
// after the host unless the port is 80.
std::string CanonicalAddress(const ResolvedUrl& url);

// Cuts `text` to at most `limit` bytes without splitting a double-byte character.
std::string_view CutToCharacters(std::string_view text, std::size_t limit);

}  // namespace kestrel
