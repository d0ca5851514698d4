#include "cli/dump_load.h"

#include <cstring>
#include <string>

#include "document/convert.h"
#include "document/parse.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"

namespace kestrel {

namespace {

enum class Keep { Printed, Everything };

bool IsSpace(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
}

// Whether the parse will look for a tree at all: the first byte that SGML removal keeps and
// that is not white space is "<" (or the "?" a UTF-8 byte-order mark becomes). Plain text
// keeps its lines from the start. Asked of the converted lines before the removal, which
// follows its state through them only as far as that byte.
bool LooksLikeMarkup(const Document& doc) {
  const LineStore& lines = doc.Lines;
  SgmlState state = SgmlState::Text;
  std::string kept;
  for (std::int32_t i = 0; i < lines.LineCount; ++i) {
    const char* converted = lines.ConvLines[static_cast<std::size_t>(i)].get();
    if (converted == nullptr) converted = "";
    kept.resize(std::strlen(converted) + 1);
    const std::size_t length = RemoveDeclarations(converted, kept.data(), state, doc.CommentMode);
    for (std::size_t at = 0; at < length; ++at) {
      if (IsSpace(kept[at])) continue;
      return kept[at] == '<' || kept[at] == '?';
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
  const bool html_view = options.view == DumpView::Page || options.view == DumpView::Tree;
  // A search looks at the converted lines whatever the view. A page that no view here shows
  // as source lines is stripped in the converted lines' own buffers.
  const bool dropped =
      keep == Keep::Printed && html_view && options.find.empty() && LooksLikeMarkup(*doc);
  SgmlDelPass(*doc, dropped ? SgmlSource::TakeConverted : SgmlSource::CopyConverted);
  // Nor are the stripped lines shown then: the parse lets them go as it reads past them.
  if (lines.LineCount > 0) Parse(*doc, dropped ? ReadLines::Released : ReadLines::Kept);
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
