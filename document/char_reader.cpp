#include "document/char_reader.h"

#include <algorithm>
#include <cstring>

#include "feedback/feedback.h"

namespace kestrel {

CharReader::CharReader(const LineStore& lines) : lines_(lines) { Reset(); }

CharReader::CharReader(LineStore& lines, ReadLines read_lines)
    : CharReader(lines, read_lines, nullptr) {}

CharReader::CharReader(LineStore& lines, ReadLines read_lines, const LineFeed* feed)
    : lines_(lines), feed_(feed) {
  if (read_lines == ReadLines::Released) releasable_ = &lines;
  Reset();
}

// The length of a line left for good and not released yet: where the reader stood when it
// left it, at its NUL.
std::int32_t CharReader::LeftLength(std::int32_t line_index) const {
  if (static_cast<std::uint32_t>(furthest_ - line_index) <= kLeftRing) {
    return left_lengths_[static_cast<std::uint32_t>(line_index) % kLeftRing];
  }
  const char* text = lines_.SgmlLines[static_cast<std::size_t>(line_index)].get();
  return text != nullptr ? static_cast<std::int32_t>(std::strlen(text)) : 0;
}

void CharReader::ReleaseBehind(std::int32_t left_length) {
  // line_index_ is the line just left, furthest_ - 1.
  left_lengths_[static_cast<std::uint32_t>(line_index_) % kLeftRing] = left_length;
  bytes_behind_ += left_length;
  while (released_ < furthest_) {
    const std::int32_t oldest = LeftLength(released_);
    if (bytes_behind_ - oldest < kUnreadReach) break;
    releasable_->SgmlLines[static_cast<std::size_t>(released_)].reset();
    bytes_behind_ -= oldest;
    ++released_;
  }
}

void CharReader::Enter(std::int32_t line_index) {
  line_index_ = line_index;
  if (feed_ != nullptr && line_index >= fed_ && line_index < lines_.LineCount) {
    fed_ = feed_->WaitFor(line_index + 1);
  }
  const char* text = line_index < lines_.LineCount ? lines_.SgmlLines[line_index].get() : nullptr;
  line_ = text != nullptr ? text : "";
  at_ = line_;
}

void CharReader::Reset() { Enter(0); }

void CharReader::ShowProgress() {
  // "%5d  ": the line index right-aligned in five places, then two spaces. Written by hand,
  // and mostly as the last tag counted up by one: it runs once per line.
  char* const end = progress_.data() + progress_.size();
  if (line_index_ == progress_index_ + 1 && line_index_ > 0) {
    char* digit = end - 3;
    while (*digit == '9') *digit-- = '0';
    *digit = *digit == ' ' ? '1' : static_cast<char>(*digit + 1);
    progress_start_ = std::min(progress_start_, static_cast<std::int32_t>(digit - progress_.data()));
  } else if (line_index_ != progress_index_) {
    progress_.fill(' ');
    char* start = end - 2;
    auto index = static_cast<unsigned>(line_index_);
    do {
      *--start = static_cast<char>('0' + index % 10);
      index /= 10;
    } while (index != 0);
    while (end - start < 7) --start;
    progress_start_ = static_cast<std::int32_t>(start - progress_.data());
  }
  progress_index_ = line_index_;
  ShowStage(std::string_view(progress_.data() + progress_start_,
                             progress_.size() - static_cast<std::size_t>(progress_start_)));
}

int CharReader::NextLine() {
  while (line_index_ < lines_.LineCount) {
    // The line is left for good the first time the reader goes past it; its length is where
    // the reader stands, at its end.
    if (releasable_ != nullptr && line_index_ == furthest_) {
      ++furthest_;
      ReleaseBehind(static_cast<std::int32_t>(at_ - line_));
    }
    Enter(line_index_ + 1);
    ShowProgress();
    const auto byte = static_cast<unsigned char>(line_[0]);
    if (byte != 0) {
      at_ = line_ + 1;
      return byte;
    }
  }
  return 0;
}

void CharReader::UnreadAcrossLines(std::int32_t count) {
  auto column = static_cast<std::int32_t>(at_ - line_);
  for (std::int32_t i = 0; i < count; ++i) {
    --column;
    while (column < 0) {
      if (line_index_ == 0) {
        at_ = line_;
        return;
      }
      const std::int32_t previous = line_index_ - 1;
      Enter(previous);
      column = static_cast<std::int32_t>(std::strlen(line_)) - 1;
    }
  }
  at_ = line_ + column;
}

}  // namespace kestrel
