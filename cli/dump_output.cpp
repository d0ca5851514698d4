#include "cli/dump_output.h"

#include <cstring>

namespace kestrel {

namespace {

const char* NewlineName(LineEndKind kind) {
  switch (kind) {
    case LineEndKind::Lf:
      return "LF";
    case LineEndKind::Cr:
      return "CR";
    case LineEndKind::CrLf:
      return "CRLF";
  }
  return "?";
}

void AppendLines(const std::array<LineText, kMaxLines>& table, std::int32_t count,
                 std::string& out) {
  for (std::int32_t i = 0; i < count && table[i] != nullptr; ++i) {
    const char* text = table[i].get();
    std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') --length;
    out.append(text, length);
    out.push_back('\n');
  }
}

void AppendField(const char* name, const std::string& value, std::string& out) {
  out += name;
  out += ": ";
  out += value;
  out.push_back('\n');
}

}  // namespace

std::string DumpText(const Document& doc, const DumpOptions& options) {
  std::string out;
  const LineStore& lines = doc.Lines;
  AppendLines(options.view == DumpView::Sgml ? lines.SgmlLines : lines.ConvLines, lines.LineCount,
              out);
  if (options.info) {
    AppendField("LineCount", std::to_string(lines.LineCount), out);
    AppendField("MaxLineWidth", std::to_string(lines.MaxLineWidth), out);
    AppendField("NewlineKind", NewlineName(lines.NewlineKind), out);
    AppendField("DetectedCode", std::to_string(doc.DetectedCode), out);
    AppendField("LinkCount", std::to_string(doc.Tree.LinkCount), out);
    AppendField("ImageCount", std::to_string(doc.Tree.ImageCount), out);
    AppendField("ControlCount", std::to_string(doc.Tree.ControlCount), out);
    AppendField("BaseHref", doc.Tree.BaseHref != nullptr ? doc.Tree.BaseHref : "", out);
  }
  return out;
}

}  // namespace kestrel
