// Removal of SGML markup declarations (the document type declaration and comments) from the
// converted lines: ConvLines -> SgmlLines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "document/document.h"

namespace kestrel {

// Where the removal stands between bytes. The state carries from one line to the next, so a
// declaration or comment may span any number of lines.
#define KESTREL_SGML_STATES(X)                                                   \
  X(Text)        /* outside any declaration: bytes are kept */                 \
  X(Declaration) /* after "<!" up to the ">" that ends it: bytes are dropped */ \
  X(Comment)     /* between a "--" and the next "--" inside a declaration */

enum class SgmlState {
#define KESTREL_SGML_STATE_ENUM(name) name,
  KESTREL_SGML_STATES(KESTREL_SGML_STATE_ENUM)
#undef KESTREL_SGML_STATE_ENUM
};

// The state's name, for traces and test messages.
std::string_view SgmlStateName(SgmlState state);

// Copies the NUL-terminated `line` into `output` without the declarations it holds, starting
// in `state` and leaving there the state at the line's end. With comment_mode 0 every
// declaration goes, comments included ("<!" opens one, "--" pairs open and close comments
// inside it, ">" outside a comment closes it); with any other comment_mode only declarations
// whose keyword starts with D or d ("<!DOCTYPE") go, and comments stay as text. Looks at no
// byte past the NUL. `output` may be null, to follow the state through a line whose copy has
// no room; otherwise it must hold strlen(line) + 1 bytes, and it may be `line` itself (removal
// never lengthens a line). Returns the bytes kept, not counting the NUL written after them.
std::size_t RemoveDeclarations(const char* line, char* output, SgmlState& state,
                               std::int32_t comment_mode);

// One removal pass over lines 0 to LineCount - 1 of doc.Lines by doc.CommentMode, starting in
// SgmlState::Text; each SgmlLines entry is its ConvLines entry without the declarations, sized
// exactly. A null ConvLines entry (left by a failed conversion) is taken as an empty line.
// When an entry cannot be allocated, the line's bytes are lost but the state still follows
// them, and the entry becomes an empty string (null only if not even one byte could be had;
// the parser takes a null entry below LineCount as an empty line). Shows the stage "SgmlDel".
//
// With SgmlSource::TakeConverted the pass keeps no copy: each ConvLines entry becomes its
// SgmlLines entry with the declarations removed in place, and ConvLines is left null below
// LineCount (a null entry becomes an empty line). For a caller that never shows the converted
// lines: it saves an allocation and a copy of every line.
enum class SgmlSource { CopyConverted, TakeConverted };
void SgmlDelPass(Document& doc, SgmlSource source = SgmlSource::CopyConverted);

// SgmlDelPass a line at a time, in order from line 0, for a caller that runs the pass on a
// thread of its own: the stage is the caller's to show.
class DeclarationRemover {
 public:
  DeclarationRemover(Document& doc, SgmlSource source);

  // Makes the SgmlLines entry of line `i` (below LineCount), the next line of the pass.
  void Remove(std::int32_t i);

  // Makes the entries of lines 0 to `count` - 1, as Remove, with no call per line.
  void RemoveAll(std::int32_t count);

 private:
  void RemoveLine(std::int32_t i);

  LineStore& lines_;
  const SgmlSource source_;
  const std::int32_t comment_mode_;
  SgmlState state_ = SgmlState::Text;
  std::unique_ptr<char[]> scratch_;
  std::size_t scratch_capacity_ = 0;
};

// SgmlDelPass, then Parse when the document has a line. Run after every Convert and whenever
// the comment mode changes. (The shell fits the scroll ranges after the pipeline returns.)
void SgmlDel(Document& doc);

}  // namespace kestrel
