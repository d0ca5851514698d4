#include "net/save_name.h"

#include "net/local_path.h"
#include "net/url.h"

namespace kestrel {

namespace {

// None of these can be the second byte of a double-byte character, so they are dropped
// wherever they stand.
bool NeverInName(unsigned char byte) {
  return byte < 0x20 || byte == '"' || byte == '*' || byte == '<' || byte == '>' || byte == '|';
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
  for (const char byte : name) {
    if (!NeverInName(static_cast<unsigned char>(byte))) kept += byte;
  }
  return std::string(CutToCharacters(kept, kMaxFileNameBytes));
}

}  // namespace kestrel
