#include "document/front_stages.h"

#include <algorithm>

#include "document/convert.h"
#include "document/sgml_del.h"

namespace kestrel {

FrontStages::FrontStages(Document& doc, bool drop_raw_lines)
    : doc_(doc),
      drop_raw_lines_(drop_raw_lines),
      line_count_(std::min(doc.Lines.LineCount, kMaxLines)),
      removed_(line_count_),
      thread_([this] { Run(); }) {}

FrontStages::~FrontStages() {
  if (thread_.joinable()) thread_.join();
}

std::int32_t FrontStages::Finish() {
  if (thread_.joinable()) thread_.join();
  if (failure_ != nullptr) std::rethrow_exception(failure_);
  return failed_line_;
}

void FrontStages::Run() {
  try {
    LineConverter converter(doc_);
    DeclarationRemover remover(doc_, SgmlSource::CopyConverted);
    // A line that cannot be converted ends the conversion, as in ConvertPass: the lines after
    // it keep what they held. The removal goes on over all of them.
    bool converting = true;
    for (std::int32_t i = 0; i < line_count_; ++i) {
      if (converting && !converter.Convert(i)) {
        failed_line_ = i + 1;
        converting = false;
      }
      remover.Remove(i);
      removed_.Publish(i + 1);
    }
    if (drop_raw_lines_) {
      doc_.Lines.RawBuffer.reset();
      doc_.Lines.RawLines.fill(nullptr);
    }
  } catch (...) {
    // Whatever the lines hold now, the reader must not wait for them any longer; Finish tells.
    failure_ = std::current_exception();
    removed_.Publish(line_count_);
  }
}

}  // namespace kestrel
