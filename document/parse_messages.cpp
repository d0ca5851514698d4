#include "document/parse_messages.h"

#include <string>
#include <vector>

#include "feedback/feedback.h"

namespace kestrel {

namespace {

struct Seen {
  std::string text;
  int count;
};

// A parse meets only a handful of kinds of message, so a short list serves.
std::vector<Seen>& SeenThisParse() {
  static std::vector<Seen> seen;
  return seen;
}

}  // namespace

void ResetParseMessages() { SeenThisParse().clear(); }

void ShowParseMessage(std::string_view text) {
  for (Seen& seen : SeenThisParse()) {
    if (seen.text == text) {
      ++seen.count;
      ShowStatus(seen.text + " (" + std::to_string(seen.count) + ")");
      return;
    }
  }
  SeenThisParse().push_back({std::string(text), 1});
  ShowMessageBox(text);
}

}  // namespace kestrel
