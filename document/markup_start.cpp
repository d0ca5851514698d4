#include "document/markup_start.h"

#include <cstring>
#include <string>

#include "document/sgml_del.h"

namespace kestrel {

namespace {

// Reads the converted lines as the SGML removal will leave them, one line at a time and only
// as far as it is asked.
class RemovedLinesReader {
 public:
  explicit RemovedLinesReader(const Document& doc) : doc_(doc) {}

  void Reset() {
    line_index_ = 0;
    state_ = SgmlState::Text;
    kept_.clear();
    at_ = 0;
  }

  // The next byte the removal keeps; 0 at the end of the lines.
  int Next() {
    const LineStore& lines = doc_.Lines;
    while (at_ >= kept_.size()) {
      if (line_index_ >= lines.LineCount) return 0;
      // A null entry, left by a failed conversion, is an empty line to the removal too.
      const char* converted = lines.ConvLines[static_cast<std::size_t>(line_index_++)].get();
      if (converted == nullptr) converted = "";
      kept_.resize(std::strlen(converted) + 1);
      kept_.resize(RemoveDeclarations(converted, kept_.data(), state_, doc_.CommentMode));
      at_ = 0;
    }
    return static_cast<unsigned char>(kept_[at_++]);
  }

 private:
  const Document& doc_;
  std::int32_t line_index_ = 0;
  SgmlState state_ = SgmlState::Text;
  std::string kept_;  // what the removal keeps of the line being read
  std::size_t at_ = 0;
};

}  // namespace

bool ReadsAsUtf8(const Document& doc) {
  return doc.CharCodeChoice == CharCode::Utf8 ||
         (doc.CharCodeChoice == CharCode::Auto && doc.DetectedCode == CodeUtf8);
}

bool StartsAsMarkup(const Document& doc) {
  RemovedLinesReader reader(doc);
  return ReadMarkupStart(reader, ReadsAsUtf8(doc));
}

}  // namespace kestrel
