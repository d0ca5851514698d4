#include "document/char_reader.h"

#include <cstdio>
#include <cstring>

#include "feedback/feedback.h"

namespace kestrel {

CharReader::CharReader(const LineStore& lines) : lines_(lines) { Reset(); }

void CharReader::Enter(std::int32_t line_index) {
  line_index_ = line_index;
  column_ = 0;
  const char* text = line_index < lines_.LineCount ? lines_.SgmlLines[line_index].get() : nullptr;
  line_ = text != nullptr ? text : "";
}

void CharReader::Reset() { Enter(0); }

int CharReader::NextLine() {
  while (line_index_ < lines_.LineCount) {
    Enter(line_index_ + 1);
    char progress[16];
    std::snprintf(progress, sizeof progress, "%5d  ", static_cast<int>(line_index_));
    ShowStage(progress);
    const auto byte = static_cast<unsigned char>(line_[0]);
    if (byte != 0) {
      column_ = 1;
      return byte;
    }
  }
  return 0;
}

void CharReader::Unread(std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    --column_;
    while (column_ < 0) {
      if (line_index_ == 0) {
        column_ = 0;
        return;
      }
      const std::int32_t previous = line_index_ - 1;
      Enter(previous);
      column_ = static_cast<std::int32_t>(std::strlen(line_)) - 1;
    }
  }
}

}  // namespace kestrel
