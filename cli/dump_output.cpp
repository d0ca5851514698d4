#include "cli/dump_output.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/control_bytes.h"
#include "cli/dump_rows.h"
#include "cli/utf8_output.h"
#include "render/grid_canvas.h"
#include "render/paint_context.h"
#include "render/plain_view.h"
#include "render/render_page.h"
#include "render/tree_view.h"

namespace kestrel {

namespace {

// Rows kept before they are written out.
constexpr int kBandRows = 64;
// Output is converted and handed on in blocks of about this many bytes; a longer row goes in
// several.
constexpr std::size_t kBlockSize = 1 << 16;
constexpr std::size_t kReadyRoom = kBlockSize + 3 * kBlockSize + 3;

// Shift_JIS text gathered line by line, or a long line piece by piece, and handed on
// converted.
struct Output {
  const DumpSink& sink;
  OutputCode code;
  std::string pending;
  // Output already converted, written before `pending`; only one of the two holds bytes.
  // Rows are written straight into it, so it has room for a block and the longest row that
  // goes this way (PrintRow), and is made once, on the first such row.
  std::unique_ptr<char[]> ready;
  std::size_t ready_size = 0;
  // Room for the UTF-8 of one block, kept from block to block.
  std::vector<char> converted;
  Utf8FromSjisPieces utf8;
};

void FlushReady(Output& output) {
  if (output.ready_size == 0) return;
  output.sink.write(output.sink.context, std::string_view(output.ready.get(), output.ready_size));
  output.ready_size = 0;
}

void Flush(Output& output) {
  FlushReady(output);
  if (output.pending.empty()) return;
  if (output.code == OutputCode::Utf8) {
    const std::size_t room = (output.pending.size() + 1) * 3;
    if (output.converted.size() < room) output.converted.resize(room);
    const char* start = output.converted.data();
    const char* end = output.utf8.Write(output.pending, output.converted.data());
    // The output ends with a line end, so a lead byte is only ever kept between pieces of a
    // line.
    if (end != start) {
      output.sink.write(output.sink.context,
                        std::string_view(start, static_cast<std::size_t>(end - start)));
    }
  } else {
    output.sink.write(output.sink.context, output.pending);
  }
  output.pending.clear();
}

void EndLine(Output& output) {
  output.pending.push_back('\n');
  if (output.pending.size() >= kBlockSize) Flush(output);
}

// A line of page or server bytes: their control bytes are blanks, as in the view.
void PutLine(Output& output, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); at += kBlockSize) {
    output.pending.append(BlankControlBytes(text.substr(at, kBlockSize)));
    if (output.pending.size() >= kBlockSize) Flush(output);
  }
  EndLine(output);
}

struct RowPrinter {
  Output& output;
  const GridCanvas* grid;
  int first_column;
  RowStyle style;
  std::int64_t printed = 0;
};

void PrintRow(void* context, std::int64_t, const GridRow& cells) {
  auto& printer = *static_cast<RowPrinter*>(context);
  Output& output = printer.output;
  if (printer.style == RowStyle::Plain && output.code == OutputCode::Utf8 &&
      cells.size() <= kBlockSize) {
    // The common case goes from cells to UTF-8 in one step, without Shift_JIS between; a
    // longer row goes in pieces below, so that it is never held whole.
    if (!output.pending.empty()) Flush(output);
    // Less than a block waits, and a row of at most a block's cells takes at most three bytes
    // a cell and a line end.
    if (output.ready == nullptr) output.ready = std::make_unique_for_overwrite<char[]>(kReadyRoom);
    char* start = output.ready.get() + output.ready_size;
    const char* end = WritePlainRowUtf8(cells, printer.first_column, start);
    output.ready_size += static_cast<std::size_t>(end - start);
    if (output.ready_size >= kBlockSize) FlushReady(output);
    ++printer.printed;
    return;
  }
  const RowPieces pieces{&printer.output, kBlockSize,
                         [](void* output) { Flush(*static_cast<Output*>(output)); }};
  AppendRow(cells, printer.first_column, printer.grid->Palette, printer.style,
            printer.output.pending, &pieces);
  EndLine(printer.output);
  ++printer.printed;
}

// The last row of the band that holds anything, or -1.
std::int64_t LastDrawnRow(const GridCanvas& grid) {
  for (std::size_t i = grid.Rows.size(); i > 0; --i) {
    if (!grid.Rows[i - 1].empty()) return grid.FirstRow + static_cast<std::int64_t>(i) - 1;
  }
  return -1;
}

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

void PutField(Output& output, const char* name, const std::string& value) {
  PutLine(output, std::string(name) + ": " + value);
}

// One line per filled record of a link or image table: number, start line:column, end
// line:column, and the address.
template <typename Record, typename AddressOf>
void PutRegions(Output& output, const std::vector<Record>& table, std::int32_t filled,
                AddressOf address_of) {
  const std::size_t count =
      std::min(table.size(), static_cast<std::size_t>(std::max(filled, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    const Record& region = table[i];
    char place[96];
    std::snprintf(place, sizeof place, "%zu %d:%d-%d:%d ", i + 1, region.StartLine,
                  region.StartColumn, region.EndLine, region.EndColumn);
    const char* address = address_of(region);
    PutLine(output, std::string(place) + (address != nullptr ? address : "(none)"));
  }
}

void PutLinks(Output& output, const PageTree& tree) {
  PutRegions(output, tree.LinkTable, tree.LinkCount,
             [](const LinkRecord& link) { return link.Target; });
}

void PutImages(Output& output, const PageTree& tree) {
  PutRegions(output, tree.ImageTable, tree.ImageCount,
             [](const ImageRecord& image) { return image.Source; });
}

}  // namespace

std::vector<std::string> CutMessages(const DumpCut& cut) {
  std::vector<std::string> messages;
  if (cut.rows) messages.push_back("output cut at " + std::to_string(cut.rows_printed) + " rows");
  if (cut.columns) {
    messages.push_back("output cut at " + std::to_string(cut.columns_printed) + " columns");
  }
  return messages;
}

DumpCut WriteDump(Document& doc, const DumpOptions& options, const MemoryControls* controls,
                  const DumpSink& sink, const DumpLimits& limits) {
  Output output{sink, options.out, {}, {}, 0, {}, {}};
  PageTree& tree = doc.Tree;
  const bool has_tree = tree.TreeRoot != nullptr;
  const bool html_view = options.view == DumpView::Page || options.view == DumpView::Tree;
  const bool page = options.view == DumpView::Page && options.wrap && has_tree;
  const bool listing = html_view && has_tree && !page;

  PaintSettings settings;
  settings.Mode = ViewModeOf(options);
  settings.TabWidth = options.tab;
  settings.Wrap = options.wrap;
  settings.Monochrome = options.monochrome;
  settings.NoBold = options.no_bold;
  settings.NoUnderline = options.no_underline;
  settings.NoQuotationColour = options.no_quote_colour;
  settings.WindowText = kBlack;
  settings.Window = kWhite;
  settings.DarkScheme = IsDarkScheme(settings.WindowText, settings.Window);

  ViewGeometry geometry;
  geometry.charW = kDumpCharWidth;
  geometry.charH = kDumpCharHeight;
  geometry.linePitch = kDumpLinePitch;
  geometry.viewWidth = (options.width + 2) * kDumpCharWidth;
  geometry.viewHeight = std::clamp(limits.rows, 1, kDumpMostRows) * kDumpLinePitch;

  GridCanvas grid;
  RowPrinter printer{output, &grid, listing ? 0 : 1,
                     options.ansi ? RowStyle::Ansi : RowStyle::Plain};
  const GridRowSink rows{&printer, PrintRow};
  const int columns = std::max(limits.columns, 2);
  ResetGrid(grid, kDumpCharWidth, kDumpCharHeight, kDumpLinePitch, columns, kBandRows,
            settings.WindowText, settings.Window, &rows);
  grid.Memory = controls;

  ScrollState scroll;
  scroll.VerticalMaximum = kMaxScrollTop;
  scroll.WrapWidth = options.width;
  const PaintContext paint{GridCanvasOf(grid), geometry, settings, &scroll};
  const PaintRectangle area{0, geometry.viewHeight};

  std::int64_t last_row = -1;
  PaintResult result;
  if (page) {
    result = RenderPage(paint, tree, area);
    last_row = result.column > 0 ? result.line : result.line - 1;
  } else if (listing) {
    result = DrawTreeView(paint, tree);
    last_row = result.line;
  } else {
    result = DrawPlainView(paint, doc.Lines, area);
    last_row = result.line - 1;
  }
  // A view that stopped at the bottom of the window has drawn everything it shows; the line
  // it stopped at is not one of them.
  if (result.stopped) last_row = -1;
  FlushGrid(grid, std::max(last_row, LastDrawnRow(grid)));
  DumpCut cut;
  cut.rows = result.stopped;
  cut.rows_printed = printer.printed;
  cut.columns = grid.CutCalls > 0;
  cut.columns_printed = columns - printer.first_column;

  if (options.links && page) PutLinks(output, tree);
  if (options.images && page) PutImages(output, tree);
  if (options.info) {
    const LineStore& lines = doc.Lines;
    PutField(output, "LineCount", std::to_string(lines.LineCount));
    PutField(output, "MaxLineWidth", std::to_string(lines.MaxLineWidth));
    PutField(output, "NewlineKind", NewlineName(lines.NewlineKind));
    PutField(output, "DetectedCode", std::to_string(doc.DetectedCode));
    PutField(output, "LinkCount", std::to_string(tree.LinkCount));
    PutField(output, "ImageCount", std::to_string(tree.ImageCount));
    PutField(output, "ControlCount", std::to_string(tree.ControlCount));
    PutField(output, "BaseHref", tree.BaseHref != nullptr ? tree.BaseHref : "");
    if (grid.CaptionSet) PutField(output, "Caption", grid.Caption);
  }
  Flush(output);
  return cut;
}

std::string DumpText(Document& doc, const DumpOptions& options, const MemoryControls* controls,
                     const DumpLimits& limits) {
  std::string text;
  const DumpSink sink{&text, [](void* context, std::string_view bytes) {
                        static_cast<std::string*>(context)->append(bytes);
                      }};
  WriteDump(doc, options, controls, sink, limits);
  return text;
}

}  // namespace kestrel
