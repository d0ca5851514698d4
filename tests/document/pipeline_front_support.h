// Helpers shared by the tests of the front of the document pipeline (reading, conversion,
// SGML removal).
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

namespace kestrel::testing_support {

// A buffer for SplitLines: the text and room for its NUL.
inline std::unique_ptr<char[]> BufferOf(std::string_view text) {
  auto buffer = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(buffer.get(), text.data(), text.size());
  return buffer;
}

// Which table of the line store to look at.
enum class Table { Raw, Conv, Sgml };

// Entries 0 to LineCount - 1 of one table; a null entry shows as "<null>".
inline std::vector<std::string> LinesOf(const Document& doc, Table table) {
  std::vector<std::string> result;
  for (int i = 0; i < doc.Lines.LineCount; ++i) {
    const char* line = table == Table::Raw    ? doc.Lines.RawLines[i]
                       : table == Table::Conv ? doc.Lines.ConvLines[i].get()
                                              : doc.Lines.SgmlLines[i].get();
    result.push_back(line != nullptr ? std::string(line) : std::string("<null>"));
  }
  return result;
}

// Puts `lines` into ConvLines as a conversion pass would leave them (each ending in "\n").
inline void SetConvLines(Document& doc, const std::vector<std::string>& lines) {
  doc.Lines.LineCount = static_cast<int>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = lines[i] + "\n";
    doc.Lines.ConvLines[i] = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(doc.Lines.ConvLines[i].get(), text.c_str(), text.size() + 1);
  }
}

// The stage lines the recorder saw, in order.
inline std::vector<std::string> StagesOf(const std::vector<std::string>& recorded) {
  std::vector<std::string> stages;
  for (const std::string& line : recorded) {
    if (line.rfind("stage: ", 0) == 0) stages.push_back(line.substr(7));
  }
  return stages;
}

}  // namespace kestrel::testing_support
