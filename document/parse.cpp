#include "document/parse.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "document/char_class.h"
#include "document/char_reader.h"
#include "document/form_control_seam.h"
#include "document/heap_check.h"
#include "document/html_node.h"
#include "document/markup_start.h"
#include "document/parse_abort.h"
#include "document/parse_messages.h"
#include "document/tokenizer.h"
#include "document/tree_builder.h"
#include "feedback/feedback.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// How much of the line where parsing stopped early the status line shows.
constexpr std::size_t kStoppedLineShown = 400;

// Drops processing instructions (an XML declaration, say) before the first tag: `c` is the
// byte after a "<". Returns the byte after the "<" of the first tag that is not one.
int SkipProcessingInstructions(int c, CharReader& reader) {
  while (c == '?') {
    while (c != '>' && c != 0) c = reader.Next();
    while (c != '<' && c != 0) c = reader.Next();
    c = reader.Next();
  }
  return c;
}

void ReportEarlyEnd(const LineStore& lines, std::int32_t line_index) {
  static const std::string stopped = SjisFromUtf8("で解析中断:");
  const char* line = lines.SgmlLines[line_index].get();
  if (line == nullptr) line = "";
  std::size_t shown = std::min(std::strlen(line), kStoppedLineShown);
  // Never end the message with half of a double-byte character.
  if (shown == kStoppedLineShown && IsLeadByte(std::string_view(line, shown), shown - 1)) {
    --shown;
  }
  std::string message = std::to_string(line_index);
  message += ' ';
  message += stopped;
  message.append(line, shown);
  ShowStatus(message);
}

void ReportOutOfMemory() {
  static const std::string text = SjisFromUtf8("メモリ不足");
  ShowMessageBox(text);
}

template <typename Table>
void AllocateTable(Table& table, std::int32_t count) {
  try {
    table.assign(static_cast<std::size_t>(count), typename Table::value_type{});
  } catch (const std::bad_alloc&) {
    if (count > 0) ReportOutOfMemory();
  } catch (const std::length_error&) {
    if (count > 0) ReportOutOfMemory();
  }
}

// Whether a byte-order mark's "?" may lead the text. While the lines are still being made on
// another thread the code found in them is not known yet; it decides only where the first
// line is empty or starts with "?", and there the parse waits for every line.
bool Utf8MarkAllowed(const Document& doc, const CharReader& reader, const LineFeed* feed) {
  if (feed != nullptr) {
    if (reader.Peek() != '?' && reader.Peek() != 0) return false;
    feed->WaitFor(feed->Total());
  }
  return ReadsAsUtf8(doc);
}

// Builds the tree: everything between arming ParseAbort and the end of the build. Leaves
// TreeRoot null when the document is not HTML.
void BuildTree(Document& doc, CharReader& reader, const LineFeed* feed) {
  PageTree& tree = doc.Tree;
  if (!ReadMarkupStart(reader, Utf8MarkAllowed(doc, reader, feed))) {
    static const std::string not_html = SjisFromUtf8("htmlファイルではない");
    ShowStatus(not_html);
    return;
  }
  int c = SkipWhitespace(reader.Next(), reader);
  c = SkipProcessingInstructions(c, reader);

  char tag_name[kTagNameBufferSize] = {};
  c = ReadTagName(c, reader, tag_name);

  try {
    tree.TreeRoot = NewNode(tree.Storage);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
    FatalExit(1);
  }

  TokenizerContext tokens{reader, tree};
  TreeBuilder builder(tokens, tag_name);
  builder.Frames.reserve(kMaxNestDepth + 2);
  HeapCheck("html_start");
  const int pending = BuildElement(c, builder, *tree.TreeRoot);
  HeapCheck("html_end");

  // Whatever follows the root, apart from whitespace, was not parsed: say where.
  c = SkipWhitespace(pending != 0 ? pending : reader.Next(), reader);
  if (reader.LineIndex() < doc.Lines.LineCount) ReportEarlyEnd(doc.Lines, reader.LineIndex());
}

// Leaves the partly built tree of an abandoned parse: its memory and any control already made
// go now, not at the next parse.
void AbandonTree(PageTree& tree) {
  ReleaseTree(tree);
  StorageTrim(tree.Storage);
}

// Renews the tree's generation however the parse ends: what a paint computed while the tree
// was being built (a pumped message) must not be taken for the finished tree's.
struct GenerationAtEnd {
  PageTree& tree;
  ~GenerationAtEnd() { tree.Generation = NewTreeGeneration(); }
};

}  // namespace

void Parse(Document& doc, ReadLines read_lines, const LineFeed* feed) {
  PageTree& tree = doc.Tree;
  const GenerationAtEnd generation_at_end{tree};
  ShowStage("Parse  ");
  ResetParseMessages();

  static const std::string before_free = SjisFromUtf8("FREE前");
  HeapCheck(before_free);
  ReleaseTree(tree);
  ReleaseTables(tree);
  HeapCheck("FREE");

  tree.FormCount = 0;
  tree.ControlCount = 0;
  tree.LinkCount = 0;
  tree.ImageCount = 0;

  CharReader reader(doc.Lines, read_lines, feed);
  try {
    BuildTree(doc, reader, feed);
  } catch (const ParseAbort&) {
    AbandonTree(tree);
    return;
  } catch (const std::bad_alloc&) {
    // The builder's own bookkeeping ran out of memory: end the parse like any other failure.
    ShowMessageBox("error");
    AbandonTree(tree);
    return;
  }

  // What the old tree left and the new one did not need goes back now.
  StorageTrim(tree.Storage);

  AllocateTable(tree.LinkTable, tree.LinkCount + 10);
  AllocateTable(tree.ImageTable, tree.ImageCount);
  AllocateTable(tree.ControlTable, tree.ControlCount);

  const int major_version = doc.PlatformVersion >> 8;
  if ((major_version < 4 && tree.ControlCount > 600) ||
      (major_version >= 4 && tree.ControlCount > 1000)) {
    static const std::string many = SjisFromUtf8("コントロールが多すぎるかもしれません");
    ShowMessageBox(many);
  }

  // A page without control elements needs no walk to make them.
  const bool has_controls = tree.ControlCount > 0;
  tree.ControlCount = 0;
  if (tree.TreeRoot == nullptr) return;
  tree.HandlesInTable = true;
  if (!has_controls) return;

  try {
    CreateFormControls(doc);
  } catch (const ParseAbort&) {
    // The page is shown as plain lines. The tables stay, but nothing in them may point into
    // the released tree.
    AbandonTree(tree);
    std::fill(tree.ControlTable.begin(), tree.ControlTable.end(), nullptr);
    tree.ControlCount = 0;
    tree.FormCount = 0;
  }
}

}  // namespace kestrel
