// The two places where the parser reads markup: an element name and a start tag's attributes.
//
// There is no separate tokenizing pass: the tree builder pulls bytes from the CharReader and
// calls these where a tag starts.
#pragma once

#include <cstddef>
#include <string>

#include "document/char_class.h"
#include "document/char_reader.h"
#include "document/html_node.h"
#include "document/name_table.h"
#include "document/page_tree.h"

namespace kestrel {

// Element names longer than this are cut (with the message "tagsize over").
inline constexpr int kLongestTagName = 73;
// The tag name buffer of the parse: the longest name and its NUL, with room to spare.
inline constexpr std::size_t kTagNameBufferSize = 76;

// What the tokenizer works with during one parse.
struct TokenizerContext {
  CharReader& Reader;
  // Counts cite and longdesc attributes in LinkCount; attribute strings go to its Storage.
  PageTree& Tree;
  // Names and values are collected here before they are stored at their exact size; kept
  // from one attribute to the next so that reading costs no allocation per byte.
  std::string Scratch{};
  // Element and attribute names, each stored once for the tree.
  NameTable Names{};
};

// Reads an element name starting with the byte `c` into `buffer` (at least
// kTagNameBufferSize bytes) while the bytes are name characters, ends it with NUL and
// returns the byte after it. After kLongestTagName characters the message box "tagsize over"
// is shown and reading stops; the rest of a longer name stays in the input. When `length` is
// not null it receives the name's length.
// Read for every tag of a page, so inlined where it is read: the call cost more than a short
// name.
[[gnu::always_inline]] inline int ReadTagName(int c, CharReader& reader, char* buffer,
                                              int* length = nullptr);

// The "tagsize over" message of ReadTagName, out of its way.
void ReportLongTagName();

inline int ReadTagName(int c, CharReader& reader, char* buffer, int* length) {
  int read = 0;
  while (IsNameCharacter(c)) {
    buffer[read++] = static_cast<char>(c);
    c = reader.Next();
    if (read == kLongestTagName) {
      ReportLongTagName();
      break;
    }
  }
  buffer[read] = '\0';
  if (length != nullptr) *length = read;
  return c;
}

// How a start tag ended. XHTML closes an element in its start tag (<a id="x"/>).
enum class StartTagEnd { Open, SelfClosed };

// Reads the rest of a start tag, from its first attribute byte `c` (after the name and the
// whitespace after it), into `node`'s attributes; consumes the closing ">". A "/" ends the
// list (the rest of the tag is dropped), and when the tag then ends in "/>" the result is
// SelfClosed; otherwise it is Open (in <a href=x/> the "/" belongs to the unquoted value).
// A "<" is left unread for the next markup. Over-long names and values are reported in the
// status line and stored whole. A byte that can start neither a name nor a value shows
// "attribute parse error %d" (the line index), is left unread and ends the list. Allocation
// failures show "attrib error", "mem error 6" or "mem error 7" and throw ParseAbort.
StartTagEnd ReadAttributes(int c, HtmlNode& node, TokenizerContext& context);

}  // namespace kestrel
