#include "document/convert.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "document/decoders.h"
#include "document/detect_code.h"
#include "document/sgml_del.h"
#include "feedback/feedback.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

enum class Decoding { Copy, Jis, Euc, Utf8 };

// Picks the decoding of one line; in Auto this is where the line is detected and the
// document-wide results move.
[[gnu::always_inline]] inline Decoding ChooseDecoding(Document& doc, const char* line,
                                                    const LineSurvey& survey) {
  switch (doc.CharCodeChoice) {
    case CharCode::Jis:
      return Decoding::Jis;
    case CharCode::Euc:
      return Decoding::Euc;
    case CharCode::Utf8:
      return Decoding::Utf8;
    case CharCode::Auto:
      break;
    default:
      return Decoding::Copy;
  }
  const std::int32_t result = DetectCode(line, survey);
  // A UTF-8 page's lines whose only non-ASCII characters are two-byte sequences ("©", "±",
  // "ß", a no-break space) also read as EUC-JP or Shift_JIS pairs, and a few even as
  // Shift_JIS alone. While the latest decided line was UTF-8, such a line that is well-formed
  // UTF-8 is UTF-8: it is decoded so and leaves the leaning and DetectedCode as they are.
  const bool undecided_or_eight_bit =
      result == CodeEucOrSjis || result == CodeSjis || result == CodeEuc || result == CodeInvalid;
  if (undecided_or_eight_bit && doc.SjisLeaning == CodeUtf8 &&
      IsWellFormedUtf8(line, survey)) {
    return Decoding::Utf8;
  }
  if (result == CodeEuc || result == CodeSjis || result == CodeUtf8) doc.SjisLeaning = result;
  if (result == CodeJis || result == CodeEuc || result == CodeSjis || result == CodeUtf8) {
    doc.DetectedCode = result;
  }
  switch (result) {
    case CodeEuc:
      return Decoding::Euc;
    case CodeJis:
      return Decoding::Jis;
    case CodeUtf8:
      return Decoding::Utf8;
    case CodeEucOrSjis:
      return doc.SjisLeaning == CodeSjis ? Decoding::Copy : Decoding::Euc;
    default:
      return Decoding::Copy;
  }
}

// A line of bytes below 0x80 and without an escape: nothing for any decoder to change.
bool IsPlainAscii(const LineSurvey& survey) {
  return !survey.jis_escape && !survey.escape && survey.first_eight_bit == survey.length;
}

}  // namespace

bool LineConverter::Scratch::Reserve(std::size_t wanted) {
  if (capacity >= wanted) return true;
  const std::size_t grown = wanted + wanted / 2;
  bytes.reset(new (std::nothrow) char[grown]);
  capacity = bytes ? grown : 0;
  return bytes != nullptr;
}

LineConverter::LineConverter(Document& doc) : doc_(doc) {
  doc.DetectedCode = CodeNone;
  doc.SjisLeaning = CodeNone;
}

LineConverter::Result LineConverter::Convert(std::int32_t i) { return ConvertLine(i); }

std::int32_t LineConverter::ConvertAll(std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    const Result result = ConvertLine(i);
    if (result == Result::OutOfMemory) return i;
    if (result == Result::NoWorkArea) {
      ShowMessageBox("convert error");
      FatalExit(1);
    }
  }
  return count;
}

// Kept inline in both callers: a call a line costs a few percent of a pass.
[[gnu::always_inline]] inline LineConverter::Result LineConverter::ConvertLine(std::int32_t i) {
  Document& doc = doc_;
  LineStore& lines = doc.Lines;
  lines.ConvLines[i].reset();
  const char* raw = lines.RawLines[i] != nullptr ? lines.RawLines[i] : "";
  const LineSurvey survey = SurveyLine(raw);
  const std::size_t length = survey.length;
  // A failed line must not count in the document-wide results.
  const std::int32_t detected_before = doc.DetectedCode;
  const std::int32_t leaning_before = doc.SjisLeaning;
  const Decoding decoding = ChooseDecoding(doc, raw, survey);

  const char* converted = raw;
  std::size_t converted_length = length;
  if (decoding != Decoding::Copy) {
    if (!scratch_.Reserve(length + 1)) {
      doc.DetectedCode = detected_before;
      doc.SjisLeaning = leaning_before;
      return Result::OutOfMemory;
    }
    char* output = scratch_.bytes.get();
    converted = output;
    // The EUC-JP and ISO-2022-JP decoders give such a line back as it is.
    const bool as_it_is = decoding != Decoding::Utf8 && IsPlainAscii(survey);
    switch (as_it_is ? Decoding::Copy : decoding) {
      case Decoding::Copy:
        converted = raw;
        break;
      case Decoding::Jis:
        converted_length = JisToSjis(output, raw);
        break;
      case Decoding::Euc:
        converted_length = EucToSjis(output, raw);
        break;
      default:
        // Had here, so that the decoder never has to end the program itself.
        if (!ReserveWorkArea(scratch_.utf16, length)) return Result::NoWorkArea;
        converted_length = Utf8ToSjis(output, raw, length + 1, scratch_.utf16);
        break;
    }
  }

  char* entry = new (std::nothrow) char[converted_length + 2];
  if (entry == nullptr) {
    doc.DetectedCode = detected_before;
    doc.SjisLeaning = leaning_before;
    return Result::OutOfMemory;
  }
  std::memcpy(entry, converted, converted_length);
  entry[converted_length] = '\n';
  entry[converted_length + 1] = '\0';
  lines.ConvLines[i].reset(entry);
  return Result::Converted;
}

void ShowConvertMemoryError(std::int32_t line_number) {
  ShowMessageBox(SjisFromUtf8("文字コード変換のメモリが") + std::to_string(line_number) +
                 SjisFromUtf8("行目で不足した"));
}

void ConvertPass(Document& doc) {
  LineConverter converter(doc);
  ShowStage("Convert");
  const std::int32_t count = std::min(doc.Lines.LineCount, kMaxLines);
  if (const std::int32_t failed = converter.ConvertAll(count); failed < count) {
    ShowConvertMemoryError(failed + 1);
  }
}

void Convert(Document& doc) {
  ConvertPass(doc);
  SgmlDel(doc);
}

}  // namespace kestrel
