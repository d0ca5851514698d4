// The files that live beside the program: the help page and the documentation.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

inline constexpr char kHelpPageName[] = "ksthelp0.htm";

// `program_path` (the program file's full path) with everything after its last backslash
// (or slash) replaced by "ksthelp0.htm"; the bare name when the path has no separator. The
// second byte of a double-byte character is never taken for a backslash.
std::string HelpPagePath(std::string_view program_path);

// `program_path` with ".EXE", found in any letter case (FindNoCase) in the file-name part,
// overwritten with ".DOC": "C:\KST\kestrel.exe" gives "C:\KST\kestrel.DOC". Only the name
// part is searched, so a folder such as "C:\tools.exe\" is left alone; a name without ".EXE"
// gets ".DOC" after it.
std::string DocumentationPath(std::string_view program_path);

}  // namespace kestrel
