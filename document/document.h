// Everything the pipeline knows about the loaded document, in one record.
//
// The program has one Document; tests make as many fresh ones as they like. Each stage of the
// pipeline reads and writes it: ReadTxt -> Convert -> SgmlDel -> Parse.
#pragma once

#include <cstdint>
#include <memory>

#include "document/line_store.h"
#include "document/page_tree.h"

namespace kestrel {

// The character-code menu choice, by its command id.
enum class CharCode : std::int32_t { Auto = 113, Sjis = 114, Jis = 115, Euc = 116, Utf8 = 117 };

// Results of DetectCode. The numbers are stored and compared elsewhere.
enum DetectResult : std::int32_t {
  CodeNone = 0,
  CodeJis = 3,
  CodeEuc = 4,
  CodeSjis = 5,
  CodeEucOrSjis = 6,
  CodeAscii = 7,
  CodeUtf8 = 8,
  CodeInvalid = 9,
};

struct Document {
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  LineStore Lines;

  // Character codes (the menu choice and what the last Convert saw).
  CharCode CharCodeChoice = CharCode::Auto;
  std::int32_t DetectedCode = CodeNone;
  std::int32_t SjisLeaning = CodeNone;

  // Inputs from the settings: 0 removes comments with the other declarations, anything else
  // keeps them as text; the size limit in kilobytes, 0 for none; the platform version word
  // (major * 256 + minor).
  std::int32_t CommentMode = 0;
  std::int32_t SizeLimitKB = 0;
  std::int32_t PlatformVersion = 0x400;

  PageTree Tree;
};

// A Document is large (three tables of 65535 lines): make it on the heap.
std::unique_ptr<Document> MakeDocument();

}  // namespace kestrel
