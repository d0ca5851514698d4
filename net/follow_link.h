// Following a link or opening an image from a click in the view: which address a clicked cell
// stands for.
//
// The HTML views hit-test the link and image regions the renderer recorded while painting; the
// plain views (and an HTML view without a tree) search the clicked row's text for something
// that looks like an address. The shell turns the answer into a load or an image fetch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/view_mode.h"

namespace kestrel {

// The longest address copied out of a row, in bytes.
inline constexpr std::size_t kMaxCopiedAddressBytes = 300;

enum class WrapMode { Off, On };

// The text of `table` (ConvLines or SgmlLines of a store holding `line_count` lines) from the
// start of `display_line` to the end of its line. With wrapping off the display line is the
// line min(display_line, line_count - 1). With wrapping on each line is cut into rows of
// `wrap_width` bytes, one byte fewer where the last byte would be a Shift_JIS lead byte (a row
// holds at least one whole character however narrow the width); an empty line is one row; a
// display line past the last row gives the start of the last row of the last line. A negative
// display line counts as 0. Empty when the store has no line or the entry is null. The view
// points into the table.
std::string_view TextFromDisplayRow(const std::array<LineText, kMaxLines>& table,
                                    std::int32_t line_count, std::int32_t display_line,
                                    WrapMode wrap, std::int32_t wrap_width);

// The link under the cell (`column`, `line`), walking `table` from its last record to its
// first and skipping records without a target: a one-line record is hit when
// StartColumn < column <= EndColumn on its line; a record over several lines on its start line
// when StartColumn < column, on its end line when column <= EndColumn, and on every line
// between. Null when nothing is hit.
const LinkRecord* HitLink(const std::vector<LinkRecord>& table, std::int32_t column,
                          std::int32_t line);

// The image marker under the cell (`column`, `line`): the same walk and region rule as
// HitLink, over records with a source. Null when nothing is hit.
const ImageRecord* HitImage(const std::vector<ImageRecord>& table, std::int32_t column,
                            std::int32_t line);

// The address a plain row points at, or nothing. Looks for "href" (ignoring case): the address
// follows the next double quote after it (quoted) or, without one, starts at the row's first
// "http" (unquoted). Without "href", the first "http" starts it, quoted when a double quote
// stands before it. Failing that, the first of "src", "cite", "value", "longdesc" (ignoring
// case) that occurs is treated as "href" is; failing that, the address follows "location: "
// (ignoring case), unquoted. The copy ends at the row's end, at a line feed, at a double quote
// (quoted) or at a space or '<' (unquoted), and holds at most kMaxCopiedAddressBytes bytes,
// never half a double-byte character.
std::optional<std::string> PlainLinkTarget(std::string_view row);

// Where a click landed and what the view shows, for LinkTargetAt.
struct LinkClick {
  std::int32_t column = 0;  // x / charW
  std::int32_t line = 0;    // y / linePitch + the scroll top
  ViewMode view_mode = ViewMode::Html40;
  WrapMode wrap = WrapMode::On;
  std::int32_t wrap_width = 0;  // characters per wrapped row
};

// What a click follows.
struct LinkTarget {
  std::string address;
  // The hit record in the HTML views (for highlighting its cells); null for a plain row.
  const LinkRecord* record = nullptr;
};

// The target of a click on `doc` as shown: nothing while no document is loaded (no lines);
// HitLink on the LinkTable when the view shows the laid-out page (ShowsLaidOutPage);
// otherwise PlainLinkTarget on TextFromDisplayRow of the lines the view shows (ViewLines).
std::optional<LinkTarget> LinkTargetAt(const Document& doc, const LinkClick& click);

// The image source a plain row names, or nothing. The source starts after the first double
// quote behind "src" (ignoring case) or, when no quote follows it or the row has no "src", at
// the row's first "http" (with its case). The copy ends at the next double quote, a line feed
// or the row's end - a space does not end it - and holds at most kMaxCopiedAddressBytes bytes,
// never half a double-byte character. An empty copy names nothing.
std::optional<std::string> PlainImageSource(std::string_view row);

// The image source a right click on `doc` as shown asks for: nothing while no document is
// loaded; on the laid-out page, HitImage on the ImageTable (a source of more than
// kMaxCopiedAddressBytes bytes is cut like a row's); otherwise PlainImageSource on the
// TextFromDisplayRow LinkTargetAt would search. An empty source names nothing.
std::optional<std::string> ImageSourceAt(const Document& doc, const LinkClick& click);

}  // namespace kestrel
