#include "net/url.h"

#include "feedback/feedback.h"
#include "net/local_path.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

bool IsAsciiLetter(char byte) { return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'); }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Where a scheme ends. A colon at index 1 is a drive letter, which means a local file and keeps
// the letter in the text; a colon further on ends a scheme when the text starts with a letter.
enum class SchemeShape { None, DriveLetter, Named };

struct SchemeSplit {
  SchemeShape shape = SchemeShape::None;
  std::size_t colon = 0;
};

SchemeSplit FindScheme(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {};
  if (colon == 1) return {SchemeShape::DriveLetter, colon};
  if (colon >= 2 && IsAsciiLetter(text[0])) return {SchemeShape::Named, colon};
  return {};
}

// Leading decimal digits; 0 when there are none, and 0 when the number cannot be a TCP port.
std::uint16_t ReadPort(std::string_view digits) {
  std::uint32_t value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') break;
    value = value * 10 + static_cast<std::uint32_t>(digit - '0');
    if (value > 65535) return 0;
  }
  return static_cast<std::uint16_t>(value);
}

struct Authority {
  std::string_view userinfo;
  std::string_view host;
  std::uint16_t port = kDefaultHttpPort;
  bool has_userinfo = false;
};

// Reads "//authority" from the front of `rest` and leaves `rest` at the path. Without a further
// '/' the path is "/" (set through `path_is_root`).
Authority TakeAuthority(std::string_view& rest, bool& path_is_root) {
  rest.remove_prefix(2);
  const std::size_t slash = rest.find('/');
  std::string_view host = rest.substr(0, slash);
  if (slash == std::string_view::npos) {
    rest = {};
    path_is_root = true;
  } else {
    rest.remove_prefix(slash);
  }
  Authority authority;
  const std::size_t at = host.find('@');
  if (at != std::string_view::npos) {
    authority.userinfo = host.substr(0, at);
    authority.has_userinfo = true;
    host.remove_prefix(at + 1);
  }
  const std::size_t colon = host.find(':');
  if (colon != std::string_view::npos) {
    authority.port = ReadPort(host.substr(colon + 1));
    host = host.substr(0, colon);
  }
  authority.host = host;
  return authority;
}

// Cuts `text` at position `at` (clamped to its end): "the path minus its first 3 bytes" of a
// bare ".." is empty, not a read past the end.
std::string_view After(std::string_view text, std::size_t at) {
  return at < text.size() ? text.substr(at) : std::string_view{};
}

// A relative http reference against the current path, which starts with '/'.
std::string ResolveHttpPath(std::string_view current, std::string_view reference) {
  const std::size_t directory_end = current.rfind('/');
  std::string resolved;
  if (StartsWith(reference, "./")) {
    resolved.assign(current.substr(0, directory_end + 1));
    resolved.append(After(reference, 2));
  } else if (StartsWith(reference, "..") && directory_end != 0) {
    // One level up: drop the last directory as well. Only one leading "../" is consumed; any
    // further ones go to the server as they stand.
    const std::string_view parent = current.substr(0, directory_end);
    const std::size_t parent_end = parent.rfind('/');
    resolved.assign(parent.substr(0, parent_end + 1));
    resolved.append(After(reference, 3));
  } else if (StartsWith(reference, "..")) {
    resolved.assign("/");  // a ".." at the root stays at the root
    resolved.append(After(reference, 3));
  } else {
    resolved.assign(current.substr(0, directory_end + 1));
    resolved.append(reference);
  }
  return resolved;
}

// A relative local reference against a current path that starts with a drive letter.
std::string ResolveFilePath(std::string_view current, std::string_view reference) {
  const std::size_t separator = FindLastOf(current, kPathSeparators);
  std::string resolved;
  if (reference.size() >= 1 && reference[0] == '.' && (reference.size() < 2 || reference[1] != '.')) {
    resolved.assign(current.substr(0, separator + 1));
    resolved.append(After(reference, 2));
  } else if (StartsWith(reference, "..")) {
    const std::string_view parent = current.substr(0, separator);
    const std::size_t parent_end = FindLastOf(parent, kPathSeparators);
    // A ".." never climbs past the drive: from the root ("C:\") or from a drive-relative path
    // ("C:x.htm") it stays where it is, as it does at the root of an http server.
    const bool at_drive = parent_end == std::string_view::npos ||
                          (parent.size() == 2 && parent[1] == ':');
    resolved.assign(current.substr(0, (at_drive ? separator : parent_end) + 1));
    resolved.append(After(reference, 3));
  } else {
    resolved.assign(current.substr(0, separator + 1));
    resolved.append(reference);
  }
  return resolved;
}

void StoreCut(std::string& field, std::string_view text, std::size_t limit) {
  field.assign(CutToCharacters(text, limit));
}

}  // namespace

std::string_view CutToCharacters(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  // Do not keep a lead byte whose trail byte would be cut off.
  if (end > 0 && IsLeadByte(text, end - 1)) --end;
  return text.substr(0, end);
}

void SplitUrl(std::string_view text, UrlParts& location) {
  location.scheme.clear();
  location.host.clear();
  location.path.clear();

  const SchemeSplit scheme = FindScheme(text);
  if (scheme.shape == SchemeShape::Named) {
    StoreCut(location.scheme, text.substr(0, scheme.colon), kMaxSchemeBytes);
    text.remove_prefix(scheme.colon + 1);
  } else if (scheme.shape == SchemeShape::DriveLetter) {
    location.scheme = "file";
  }

  bool path_is_root = false;
  if (StartsWith(text, "//")) {
    const Authority authority = TakeAuthority(text, path_is_root);
    StoreCut(location.host, authority.host, kMaxHostBytes);
    location.port = authority.port;
  }
  if (path_is_root) {
    location.path = "/";
  } else {
    StoreCut(location.path, text, kMaxPathBytes);
  }
}

int ParseUrl(std::string& text, UrlParts& location, const char* base_href, ResolvedUrl& result,
             std::string* fragment, KeepPath keep_path) {
  if (base_href != nullptr) {
    TraceLine(0, "base=" + std::string(base_href));
  } else {
    TraceLine(0, "hostbak=" + location.host);
  }

  // A quoted href may span lines; like other browsers, take the address without its line
  // breaks and tabs, so they reach neither the address field nor a request.
  std::erase_if(text, [](char byte) { return byte == '\r' || byte == '\n' || byte == '\t'; });

  result.scheme.clear();
  result.host.clear();
  result.path.clear();
  result.port = 0;
  if (fragment != nullptr) {
    const std::size_t hash = text.rfind('#');
    if (hash != std::string::npos) {
      fragment->assign(text, hash + 1);
      text.erase(hash);
    } else {
      fragment->clear();
    }
  }

  std::string_view rest = text;
  const SchemeSplit scheme = FindScheme(rest);
  bool named_scheme = false;
  if (scheme.shape == SchemeShape::Named) {
    const std::string_view name = rest.substr(0, scheme.colon);
    if (name != "http" && name != "file") {
      ShowMessageBox(SjisFromUtf8("スキーマ ") + std::string(name) +
                     SjisFromUtf8(" は、サポートされていない"));
      return 0;
    }
    result.scheme.assign(name);
    named_scheme = true;
    rest.remove_prefix(scheme.colon + 1);
  } else if (scheme.shape == SchemeShape::DriveLetter) {
    result.scheme = "file";
    named_scheme = true;
  }

  location.userinfo.clear();

  bool named_host = false;
  bool path_is_root = false;
  if (StartsWith(rest, "//")) {
    const Authority authority = TakeAuthority(rest, path_is_root);
    if (authority.has_userinfo) StoreCut(location.userinfo, authority.userinfo, kMaxUserinfoBytes);
    StoreCut(result.host, authority.host, kMaxHostBytes);
    result.port = authority.port;
    named_host = true;
  }
  if (path_is_root) {
    result.path = "/";
  } else {
    result.path.assign(rest);
  }

  if (base_href != nullptr) SplitUrl(base_href, location);

  if (named_scheme) {
    location.scheme = result.scheme;
  } else {
    result.scheme = location.scheme;
  }

  if (StartsWith(result.scheme, "http")) {
    if (named_host) {
      location.host = result.host;
      location.port = result.port;
    } else {
      result.host = location.host;
      result.port = location.port;
    }
    if (!StartsWith(result.path, "/") && StartsWith(location.path, "/")) {
      result.path = ResolveHttpPath(location.path, result.path);
    }
  } else {
    const bool reference_has_drive = result.path.size() >= 2 && result.path[1] == ':';
    const bool current_has_drive = location.path.size() >= 2 && location.path[1] == ':';
    if (!reference_has_drive && current_has_drive) {
      result.path = ResolveFilePath(location.path, result.path);
    }
  }

  if (keep_path == KeepPath::No) StoreCut(location.path, result.path, kMaxPathBytes);
  return 1;
}

std::string CanonicalAddress(const ResolvedUrl& url) {
  std::string address = url.scheme + "://" + url.host;
  if (url.port != kDefaultHttpPort) address += ":" + std::to_string(url.port);
  return address + url.path;
}

}  // namespace kestrel
