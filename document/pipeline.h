// From a file's bytes to the tree: the one order of the stages, for the browser and for
// kestrel-dump.
//
// SplitLines cuts the bytes into lines; Convert's pass turns each line into Shift_JIS (and, when
// a code is chosen, again in that code); SgmlDel's pass removes comments and declarations;
// Parse builds the tree. The browser keeps every stage's lines, since its views show each of
// them; kestrel-dump prints one view and may let go of what that view does not show.
#pragma once

#include <cstddef>
#include <memory>

#include "document/document.h"

namespace kestrel {

struct PipelineChoices {
  // After the automatic pass the lines are converted again in this code, as choosing it from
  // the menu does; Auto: once only.
  CharCode code = CharCode::Auto;
  // False: the file's bytes and their lines go once they are converted.
  bool keep_raw_lines = true;
  // False: no tree is built, for a caller that shows only lines.
  bool parse = true;
  // True: a text that starts as markup has its comments removed in the converted lines' own
  // buffers, and the parse lets each line go once it has read past it.
  bool release_page_lines = false;
  // From this many bytes of text on, when there is a tree to build and the lines are kept,
  // on a machine of more than one processor, the last conversion and the SGML removal run on
  // a second thread and the parse follows them line by line; a smaller text is not worth
  // starting a thread for. The lines, the tree and what is shown are the same either way,
  // but for the message box of a line that could not be converted, which then comes after
  // the parse.
  std::size_t overlap_from_bytes = 32 * 1024;
};

enum class PipelineEnd {
  Empty,  // the text was empty: SplitLines left the previous lines and tree
  Done,
  // The lines were let go for a page, but the parse built no tree: the lines a viewer would
  // show instead are gone, and the caller must run the pipeline again keeping them.
  LinesLostWithoutTree,
};

// Runs the pipeline on the `size` bytes of `buffer` (which has room for one byte more).
PipelineEnd RunPipeline(Document& doc, std::unique_ptr<char[]> buffer, std::size_t size,
                        const PipelineChoices& choices);

}  // namespace kestrel
