#include "net/save_name.h"

#include "net/local_path.h"
#include "net/url.h"
#include "text/sjis.h"

namespace kestrel {

namespace {

// Bytes that are not part of a double-byte character and that no file name may hold. The
// separators are among them: one that follows a lead byte whose second byte it cannot be was
// not split at, yet the platform reads it as a separator.
bool NeverInName(unsigned char byte) {
  return byte < 0x20 || byte == '"' || byte == '*' || byte == '<' || byte == '>' ||
         byte == '|' || byte == '/' || byte == '\\' || byte == ':';
}

}  // namespace

std::string ProposedSaveName(std::string_view path) {
  // The query goes first: a slash inside it ("?next=/top/") is no folder. '?' is below the
  // trail-byte range, so the first one is always a character of its own.
  path = path.substr(0, path.find('?'));
  std::string directory;
  std::string name;
  SplitDirFile(path, directory, name);
  std::string kept;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (ByteKind(name, i) == 1) {
      // A double-byte character goes in whole, and half of one not at all.
      if (i + 1 < name.size() && ByteKind(name, i + 1) == 2) kept.append(name, i++, 2);
      continue;
    }
    if (!NeverInName(static_cast<unsigned char>(name[i]))) kept += name[i];
  }
  return std::string(CutToCharacters(kept, kMaxFileNameBytes));
}

}  // namespace kestrel
