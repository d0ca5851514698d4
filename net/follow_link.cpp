#include "net/follow_link.h"

#include <algorithm>
#include <array>

#include "net/url.h"
#include "text/sjis.h"

namespace kestrel {

namespace {

std::string_view LineOf(const std::array<LineText, kMaxLines>& table, std::int32_t index) {
  const char* text = table[static_cast<std::size_t>(index)].get();
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// An address search's start: where the copy begins and whether a double quote ends it.
struct AddressStart {
  std::size_t position;
  bool quoted;
};

// After an attribute name at `name_at`: the next double quote opens a quoted address; without
// one the row's first "http" starts an unquoted one.
std::optional<AddressStart> StartAfterName(std::string_view row, std::size_t name_at) {
  const std::size_t quote = row.find('"', name_at);
  if (quote != std::string_view::npos) return AddressStart{quote + 1, true};
  const std::size_t http = row.find("http");
  if (http != std::string_view::npos) return AddressStart{http, false};
  return std::nullopt;
}

std::optional<AddressStart> FindAddressStart(std::string_view row) {
  const std::size_t href = FindNoCase(row, "href");
  if (href != std::string_view::npos) {
    if (auto start = StartAfterName(row, href + 4)) return start;
  } else {
    const std::size_t http = row.find("http");
    if (http != std::string_view::npos) {
      return AddressStart{http, http > 0 && row[http - 1] == '"'};
    }
  }
  for (const std::string_view name : {"src", "cite", "value", "longdesc"}) {
    const std::size_t found = FindNoCase(row, name);
    if (found == std::string_view::npos) continue;
    if (auto start = StartAfterName(row, found + name.size())) return start;
    // The first name found decides; a name that yields nothing leaves only "location: ".
    break;
  }
  constexpr std::string_view kLocation = "location: ";
  const std::size_t location = FindNoCase(row, kLocation);
  if (location != std::string_view::npos) {
    return AddressStart{location + kLocation.size(), false};
  }
  return std::nullopt;
}

// The region rule of link and image records: on a one-line region the columns after
// StartColumn up to EndColumn; over several lines the start line after StartColumn, the end
// line up to EndColumn and every line between.
template <typename Record>
bool RegionHit(const Record& record, std::int32_t column, std::int32_t line) {
  if (record.StartLine == record.EndLine) {
    return line == record.StartLine && record.StartColumn < column && column <= record.EndColumn;
  }
  return (line == record.StartLine && record.StartColumn < column) ||
         (line == record.EndLine && column <= record.EndColumn) ||
         (line > record.StartLine && line < record.EndLine);
}

// Where a plain row's image source starts: after the quote behind "src", else at "http".
std::optional<std::size_t> FindImageSourceStart(std::string_view row) {
  const std::size_t src = FindNoCase(row, "src");
  if (src != std::string_view::npos) {
    const std::size_t quote = row.find('"', src + 3);
    if (quote != std::string_view::npos) return quote + 1;
  }
  const std::size_t http = row.find("http");
  if (http != std::string_view::npos) return http;
  return std::nullopt;
}

std::optional<std::string> NonEmpty(std::string_view source) {
  if (source.empty()) return std::nullopt;
  return std::string(source);
}

}  // namespace

std::string_view TextFromDisplayRow(const std::array<LineText, kMaxLines>& table,
                                    std::int32_t line_count, std::int32_t display_line,
                                    WrapMode wrap, std::int32_t wrap_width) {
  if (line_count <= 0) return {};
  line_count = std::min<std::int32_t>(line_count, static_cast<std::int32_t>(kMaxLines));
  display_line = std::max<std::int32_t>(display_line, 0);
  if (wrap == WrapMode::Off) return LineOf(table, std::min(display_line, line_count - 1));

  std::int32_t row = 0;
  std::string_view last_row_start;
  for (std::int32_t index = 0; index < line_count; ++index) {
    std::string_view rest = LineOf(table, index);
    do {
      if (row == display_line) return rest;
      last_row_start = rest;
      rest.remove_prefix(WrappedRowLength(rest, wrap_width));
      ++row;
    } while (!rest.empty());
  }
  return last_row_start;
}

const LinkRecord* HitLink(const std::vector<LinkRecord>& table, std::int32_t column,
                          std::int32_t line) {
  for (auto record = table.rbegin(); record != table.rend(); ++record) {
    if (record->Target != nullptr && RegionHit(*record, column, line)) return &*record;
  }
  return nullptr;
}

const ImageRecord* HitImage(const std::vector<ImageRecord>& table, std::int32_t column,
                            std::int32_t line) {
  for (auto record = table.rbegin(); record != table.rend(); ++record) {
    if (record->Source != nullptr && RegionHit(*record, column, line)) return &*record;
  }
  return nullptr;
}

std::optional<std::string> PlainLinkTarget(std::string_view row) {
  const auto start = FindAddressStart(row);
  if (!start) return std::nullopt;
  std::string_view rest = row.substr(std::min(start->position, row.size()));
  // A line feed ends the copy in both forms: the address field holds one line, and a quoted
  // value left open would otherwise carry the row's line end into the address.
  const std::string_view ends = start->quoted ? std::string_view("\"\n") : " <\n";
  rest = rest.substr(0, std::min(rest.find_first_of(ends), rest.size()));
  return std::string(CutToCharacters(rest, kMaxCopiedAddressBytes));
}

std::optional<std::string> PlainImageSource(std::string_view row) {
  const auto start = FindImageSourceStart(row);
  if (!start) return std::nullopt;
  std::string_view rest = row.substr(*start);
  // A line feed ends the copy as the row's end does: it belongs to the line, not the address.
  rest = rest.substr(0, std::min(rest.find_first_of("\"\n"), rest.size()));
  return NonEmpty(CutToCharacters(rest, kMaxCopiedAddressBytes));
}

std::optional<LinkTarget> LinkTargetAt(const Document& doc, const LinkClick& click) {
  const LineStore& lines = doc.Lines;
  if (lines.LineCount <= 0) return std::nullopt;
  if (ShowsLaidOutPage(click.view_mode, doc.Tree.TreeRoot)) {
    const LinkRecord* record = HitLink(doc.Tree.LinkTable, click.column, click.line);
    if (record == nullptr) return std::nullopt;
    return LinkTarget{record->Target, record};
  }
  const auto& table = ViewLines(lines, click.view_mode);
  auto address = PlainLinkTarget(
      TextFromDisplayRow(table, lines.LineCount, click.line, click.wrap, click.wrap_width));
  if (!address) return std::nullopt;
  return LinkTarget{std::move(*address), nullptr};
}

std::optional<std::string> ImageSourceAt(const Document& doc, const LinkClick& click) {
  const LineStore& lines = doc.Lines;
  if (lines.LineCount <= 0) return std::nullopt;
  if (ShowsLaidOutPage(click.view_mode, doc.Tree.TreeRoot)) {
    const ImageRecord* record = HitImage(doc.Tree.ImageTable, click.column, click.line);
    if (record == nullptr) return std::nullopt;
    return NonEmpty(CutToCharacters(record->Source, kMaxCopiedAddressBytes));
  }
  const auto& table = ViewLines(lines, click.view_mode);
  return PlainImageSource(
      TextFromDisplayRow(table, lines.LineCount, click.line, click.wrap, click.wrap_width));
}

}  // namespace kestrel
