// The help page and the documentation, which live beside the program.
#pragma once

namespace kestrel {

// Command 126 (F1): loads HelpPagePath of the program's own path ("ksthelp0.htm" beside it)
// through the address field and Navigate.
void ShowHelpPage();

// Command 141: loads DocumentationPath of the program's own path (".EXE" -> ".DOC"), a text
// file read like any document, through the address field and Navigate.
void ShowDocumentation();

}  // namespace kestrel
