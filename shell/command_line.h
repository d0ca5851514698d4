// The program's command line: split into tokens, and the address it asks to load.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// No command line yields more tokens than this; the rest of a longer line is ignored.
inline constexpr std::size_t kMaxCommandLineTokens = 15;

// Splits a Shift_JIS command line into at most kMaxCommandLineTokens tokens.
//
// A double quote toggles the in-quotes state unless it directly follows a single-byte
// backslash (a backslash that is the second byte of a double-byte character escapes nothing).
// A space outside quotes ends the current token only while that token is the first one (the
// program path) or begins with "/"; any other token runs to the end of the line, spaces
// included, so an unquoted path with spaces arrives whole. After a cut the spaces are skipped
// and the next token begins at the next other byte. Each token loses its trailing spaces, then
// every unescaped double quote and the backslash of every backslash-quote pair. Splitting
// stops after the 15th cut. An empty line gives no tokens; running out of memory ends the
// splitting with the tokens made so far.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The first of `tokens` after the program path that is not empty and does not begin with "/":
// the address to load at start-up. Nothing when there is none.
std::optional<std::string> FirstAddressArgument(const std::vector<std::string>& tokens);

}  // namespace kestrel
