#include "document/char_reader.h"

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

void CharReader::ShowProgress() const {
  // "%5d  ": the line index right-aligned in five places, then two spaces. Written by hand:
  // it runs once per line.
  char progress[16];
  char* const end = progress + sizeof progress;
  char* start = end - 2;
  start[0] = ' ';
  start[1] = ' ';
  auto index = static_cast<unsigned>(line_index_);
  do {
    *--start = static_cast<char>('0' + index % 10);
    index /= 10;
  } while (index != 0);
  while (end - start < 7) *--start = ' ';
  ShowStage(std::string_view(start, static_cast<std::size_t>(end - start)));
}

int CharReader::NextLine() {
  while (line_index_ < lines_.LineCount) {
    Enter(line_index_ + 1);
    ShowProgress();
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
