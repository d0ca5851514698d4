#include "cli/dump_load.h"

#include <string>

#include "document/convert.h"
#include "document/parse.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"

namespace kestrel {

namespace {

enum class Keep { Printed, Everything };

// Whether the parse will look for a tree at all: its first byte that is not white space is
// "<" (or the "?" a UTF-8 byte-order mark becomes). Plain text keeps its lines from the start.
bool LooksLikeMarkup(const LineStore& lines) {
  for (std::int32_t i = 0; i < lines.LineCount; ++i) {
    const char* text = lines.SgmlLines[static_cast<std::size_t>(i)].get();
    for (; text != nullptr && *text != '\0'; ++text) {
      const char byte = *text;
      if (byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f') continue;
      return byte == '<' || byte == '?';
    }
  }
  return false;
}

std::unique_ptr<Document> Load(const DumpOptions& options, Keep keep) {
  auto doc = MakeDocument();
  doc->CommentMode = options.keep_comments ? 1 : 0;
  doc->SizeLimitKB = options.size_limit_kb;
  std::unique_ptr<char[]> buffer;
  std::size_t read = 0;
  if (!ReadTxtBytes(*doc, options.address, buffer, read)) return nullptr;
  if (!SplitLines(*doc, std::move(buffer), read)) return doc;  // an empty file: nothing to show

  doc->CharCodeChoice = CharCode::Auto;
  ConvertPass(*doc);
  if (options.code != CharCode::Auto) {
    doc->CharCodeChoice = options.code;
    ConvertPass(*doc);
  }
  LineStore& lines = doc->Lines;
  if (keep == Keep::Printed) {
    lines.RawBuffer.reset();
    lines.RawLines.fill(nullptr);
  }
  SgmlDelPass(*doc);
  const bool html_view = options.view == DumpView::Page || options.view == DumpView::Tree;
  // A search looks at the converted lines whatever the view.
  const bool dropped =
      keep == Keep::Printed && html_view && options.find.empty() && LooksLikeMarkup(lines);
  if (dropped) {
    for (LineText& line : lines.ConvLines) line.reset();
  }
  if (lines.LineCount > 0) Parse(*doc);
  if (dropped && doc->Tree.TreeRoot == nullptr) {
    // Not a page after all: the view is the source lines, which were let go.
    return Load(options, Keep::Everything);
  }
  return doc;
}

}  // namespace

std::unique_ptr<Document> LoadForDump(const DumpOptions& options) {
  return Load(options, Keep::Printed);
}

}  // namespace kestrel
