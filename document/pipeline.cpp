#include "document/pipeline.h"

#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "document/convert.h"
#include "document/front_stages.h"
#include "document/markup_start.h"
#include "document/parse.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"
#include "feedback/feedback.h"

namespace kestrel {

namespace {

// The last conversion and the SGML removal on a thread of their own, the parse following them
// line by line. A line that could not be converted is told once the parse is done: only then
// may this thread look at the lines again.
void ConvertAndParseTogether(Document& doc, FrontStages& front) {
  ShowStage("Convert");
  ShowStage("SgmlDel");
  {
    const FeedbackWhileLinesAreMade feedback(front.Removed());
    Parse(doc, ReadLines::Kept, &front.Removed());
  }
  if (const std::int32_t failed = front.Finish(); failed != 0) ShowConvertMemoryError(failed);
}

// One pass after another.
void ConvertThenParse(Document& doc, const PipelineChoices& choices, bool& release) {
  ConvertPass(doc);
  LineStore& lines = doc.Lines;
  if (!choices.keep_raw_lines) {
    lines.RawBuffer.reset();
    lines.RawLines.fill(nullptr);
  }
  release = choices.release_page_lines && choices.parse && StartsAsMarkup(doc);
  SgmlDelPass(doc, release ? SgmlSource::TakeConverted : SgmlSource::CopyConverted);
  if (choices.parse && lines.LineCount > 0) {
    Parse(doc, release ? ReadLines::Released : ReadLines::Kept);
  }
}

}  // namespace

PipelineEnd RunPipeline(Document& doc, std::unique_ptr<char[]> buffer, std::size_t size,
                        const PipelineChoices& choices) {
  if (!SplitLines(doc, std::move(buffer), size)) return PipelineEnd::Empty;

  doc.CharCodeChoice = CharCode::Auto;
  if (choices.code != CharCode::Auto) {
    ConvertPass(doc);
    doc.CharCodeChoice = choices.code;
  }
  bool release = false;
  std::optional<FrontStages> front;
  // A caller that lets the lines go as the parse reads them gains nothing from a second
  // thread: lines made on one thread and freed on the other cost what the overlap saves, and
  // the heap of each thread keeps its own, so the page holds more memory at its peak. Nor
  // does a machine of one processor, where the two would only take turns.
  if (choices.parse && !choices.release_page_lines && doc.Lines.LineCount > 0 &&
      size >= choices.overlap_from_bytes && std::thread::hardware_concurrency() != 1) {
    try {
      front.emplace(doc, !choices.keep_raw_lines);
    } catch (const std::system_error&) {
      // No second thread to be had: the passes run one after another.
    }
  }
  if (front.has_value()) {
    ConvertAndParseTogether(doc, *front);
  } else {
    ConvertThenParse(doc, choices, release);
  }
  if (release && doc.Tree.TreeRoot == nullptr) return PipelineEnd::LinesLostWithoutTree;
  return PipelineEnd::Done;
}

}  // namespace kestrel
