#include "document/pipeline.h"

#include <utility>

#include "document/convert.h"
#include "document/markup_start.h"
#include "document/parse.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"

namespace kestrel {

PipelineEnd RunPipeline(Document& doc, std::unique_ptr<char[]> buffer, std::size_t size,
                        const PipelineChoices& choices) {
  if (!SplitLines(doc, std::move(buffer), size)) return PipelineEnd::Empty;

  doc.CharCodeChoice = CharCode::Auto;
  ConvertPass(doc);
  if (choices.code != CharCode::Auto) {
    doc.CharCodeChoice = choices.code;
    ConvertPass(doc);
  }
  LineStore& lines = doc.Lines;
  if (!choices.keep_raw_lines) {
    lines.RawBuffer.reset();
    lines.RawLines.fill(nullptr);
  }
  const bool release = choices.release_page_lines && choices.parse && StartsAsMarkup(doc);
  SgmlDelPass(doc, release ? SgmlSource::TakeConverted : SgmlSource::CopyConverted);
  if (choices.parse && lines.LineCount > 0) {
    Parse(doc, release ? ReadLines::Released : ReadLines::Kept);
  }
  if (release && doc.Tree.TreeRoot == nullptr) return PipelineEnd::LinesLostWithoutTree;
  return PipelineEnd::Done;
}

}  // namespace kestrel
