#include "shell/command_line.h"

#include <new>

#include "text/sjis.h"

namespace kestrel {

namespace {

// True when the quote at `position` is escaped: the byte before it is a backslash that is a
// character of its own, not the second byte of a double-byte character.
bool IsEscapedQuote(std::string_view line, std::size_t position) {
  return position > 0 && line[position - 1] == '\\' && ByteKind(line, position - 1) == 0;
}

std::string CleanToken(std::string_view line, std::size_t begin, std::size_t end) {
  while (end > begin && line[end - 1] == ' ') --end;
  std::string token;
  token.reserve(end - begin);
  for (std::size_t position = begin; position < end; ++position) {
    const char byte = line[position];
    if (byte == '"' && !IsEscapedQuote(line, position)) continue;
    if (byte == '\\' && position + 1 < end && line[position + 1] == '"' &&
        IsEscapedQuote(line, position + 1)) {
      continue;
    }
    token.push_back(byte);
  }
  return token;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> tokens;
  try {
    bool in_quotes = false;
    std::size_t begin = 0;
    std::size_t position = 0;
    while (position < line.size()) {
      const char byte = line[position];
      if (byte == '"' && !IsEscapedQuote(line, position)) {
        in_quotes = !in_quotes;
      } else if (byte == ' ' && !in_quotes && (tokens.empty() || line[begin] == '/')) {
        tokens.push_back(CleanToken(line, begin, position));
        if (tokens.size() == kMaxCommandLineTokens) return tokens;
        while (position < line.size() && line[position] == ' ') ++position;
        begin = position;
        continue;
      }
      ++position;
    }
    if (begin < line.size()) tokens.push_back(CleanToken(line, begin, line.size()));
  } catch (const std::bad_alloc&) {
    // Keep what was split before memory ran out.
  }
  return tokens;
}

std::optional<std::string> FirstAddressArgument(const std::vector<std::string>& tokens) {
  for (std::size_t index = 1; index < tokens.size(); ++index) {
    if (!tokens[index].empty() && tokens[index][0] != '/') return tokens[index];
  }
  return std::nullopt;
}

}  // namespace kestrel
