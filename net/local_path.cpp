#include "net/local_path.h"

#include "text/sjis.h"

namespace kestrel {

std::size_t FindLastOf(std::string_view text, std::string_view set) {
  if (text.empty() || set.empty()) return std::string_view::npos;
  // Byte kinds depend on what precedes a byte, so walk forwards and remember the last match.
  std::size_t last = std::string_view::npos;
  bool after_lead = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (after_lead) {
      after_lead = false;  // a trail byte, valid or not, is never a separator
      continue;
    }
    if (InLeadRange(byte)) {
      after_lead = true;
      continue;
    }
    if (set.find(text[i]) != std::string_view::npos) last = i;
  }
  return last;
}

void SplitDirFile(std::string_view path, std::string& directory, std::string& name) {
  const std::size_t separator = FindLastOf(path, kPathSeparators);
  if (separator == std::string_view::npos) {
    directory.clear();
    name.assign(path);
    return;
  }
  directory.assign(path.substr(0, separator + 1));
  name.assign(path.substr(separator + 1));
}

}  // namespace kestrel
