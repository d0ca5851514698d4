#include "cli/dump_load.h"

#include "document/convert.h"
#include "document/read_txt.h"

namespace kestrel {

std::unique_ptr<Document> LoadForDump(const DumpOptions& options) {
  auto doc = MakeDocument();
  doc->CommentMode = options.keep_comments ? 1 : 0;
  doc->SizeLimitKB = options.size_limit_kb;
  if (!ReadTxt(*doc, options.address)) return nullptr;
  // ReadTxt always detects per line; a chosen code converts again, as the menu does.
  if (options.code != CharCode::Auto) {
    doc->CharCodeChoice = options.code;
    Convert(*doc);
  }
  return doc;
}

}  // namespace kestrel
