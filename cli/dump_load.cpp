#include "cli/dump_load.h"

#include <cstring>
#include <string>

#include "document/convert.h"
#include "document/markup_start.h"
#include "document/parse.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"

namespace kestrel {

namespace {

enum class Keep { Printed, Everything };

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
      keep == Keep::Printed && html_view && options.find.empty() && StartsAsMarkup(*doc);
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
