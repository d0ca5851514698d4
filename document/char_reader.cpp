#include "document/char_reader.h"

#include <cstring>

#include "feedback/feedback.h"

namespace kestrel {

namespace {

// How far back an Unread of the parser can reach: an end tag's name and its "</", with room
// to spare. A line is released only once the lines after it hold at least this many bytes.
constexpr std::int64_t kUnreadReach = 256;

}  // namespace

CharReader::CharReader(const LineStore& lines) : lines_(lines) { Reset(); }

CharReader::CharReader(LineStore& lines, ReadLines read_lines)
    : CharReader(lines, read_lines, nullptr) {}

CharReader::CharReader(LineStore& lines, ReadLines read_lines, const LineFeed* feed)
    : lines_(lines), feed_(feed) {
  if (read_lines == ReadLines::Released) releasable_ = &lines;
  Reset();
}

void CharReader::ReleaseBehind(std::int32_t left_length) {
  behind_.push_back({line_index_, left_length});
  bytes_behind_ += left_length;
  while (!behind_.empty() && bytes_behind_ - behind_.front().length >= kUnreadReach) {
    releasable_->SgmlLines[static_cast<std::size_t>(behind_.front().index)].reset();
    bytes_behind_ -= behind_.front().length;
    behind_.pop_front();
  }
}

void CharReader::Enter(std::int32_t line_index) {
  line_index_ = line_index;
  column_ = 0;
  if (feed_ != nullptr && line_index >= fed_ && line_index < lines_.LineCount) {
    fed_ = feed_->WaitFor(line_index + 1);
  }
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
    // The line is left for good the first time the reader goes past it; its length is where
    // the reader stands, at its end.
    if (releasable_ != nullptr && line_index_ == furthest_) {
      ++furthest_;
      ReleaseBehind(column_);
    }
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

void CharReader::UnreadAcrossLines(std::int32_t count) {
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
