// The command lines the browser starts other programs with (the text editor, the image
// viewer).
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// `program` (a setting: the program and any options of its own, as the user wrote them), a
// space, and `path` in double quotes, so that a path with spaces ("C:\Documents and
// Settings\...") reaches the program as one argument. A file path cannot hold a double quote,
// so the quotes need no escaping.
std::string ExternalCommandLine(std::string_view program, std::string_view path);

}  // namespace kestrel
