// Speed of the painters on a page of 65535 lines (about 5 MB as Shift_JIS): the first and the
// last screen of the laid-out page, and the last screen of the plain view and the tree
// listing. A paint lays the page out from its top, so the last screen is the costly one;
// with checkpoints left by an earlier paint of the same page it starts close above it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/read_txt.h"
#include "render/grid_canvas.h"
#include "render/layout_checkpoints.h"
#include "render/plain_view.h"
#include "render/render_page.h"
#include "render/tree_view.h"
#include "text/utf8.h"
#include "bench_pages.h"

namespace {

using namespace kestrel;

struct BigPage {
  explicit BigPage(bool markup) {
    const std::string sjis = SjisFromUtf8(markup ? bench::MakeTablePage(kMaxLines)
                                                    : bench::MakeTextPage(kMaxLines));
    bytes = sjis.size();
    auto buffer = std::make_unique<char[]>(sjis.size() + 1);
    std::memcpy(buffer.get(), sjis.data(), sjis.size());
    doc = MakeDocument();
    ReadTxtFromBuffer(*doc, std::move(buffer), sjis.size());
  }
  std::unique_ptr<Document> doc;
  std::size_t bytes = 0;
};

BigPage& Page(bool markup = false) {
  static BigPage text_page(false);
  static BigPage markup_page(true);
  return markup ? markup_page : text_page;
}

constexpr int kWidth = 78;
constexpr int kLines = 40;

// A window of 78 x 40 cells on a grid, as a maximised view shows.
struct Window {
  explicit Window(PaintSettings settings = {}) {
    ResetGrid(grid, 8, 16, 22, kWidth + 2, kLines + 1, kBlack, kWhite);
    paint = PaintContext{GridCanvasOf(grid), {8, 16, 22, (kWidth + 2) * 8, kLines * 22}, settings,
                         &scroll};
  }
  PaintResult Paint(std::int32_t top, PageTree& tree, LayoutCheckpoints* checkpoints = nullptr) {
    grid.Rows.clear();
    scroll.Top = top;
    scroll.VerticalMaximum = kMaxScrollTop;
    return RenderPage(paint, tree, {0, kLines * 22}, checkpoints);
  }
  GridCanvas grid;
  ScrollState scroll;
  PaintContext paint{};
};

// The top that shows the page's last screen: the page's length less a window.
std::int32_t LastScreenTop(PageTree& tree) {
  Window tall;
  tall.paint.geometry.viewHeight = 1 << 30;
  tall.scroll.VerticalMaximum = kMaxScrollTop;
  const PaintResult result = RenderPage(tall.paint, tree, {0, 0});
  return result.line - kLines + 1;
}

enum class Start { Top, Checkpoint };

// Where the window stands: the top of the page or its last screen. (The deepest top the
// scroll bar reaches lies far below the last screen now that the range is not cut at 32767;
// the last screen is the deepest one that shows anything.)
enum class Screen { First, Last };

void BM_PaintPage(benchmark::State& state, Screen screen, bool markup, Start start) {
  BigPage& page = Page(markup);
  const std::int32_t top = screen == Screen::Last ? LastScreenTop(page.doc->Tree) : 0;
  Window window;
  LayoutCheckpoints checkpoints;
  LayoutCheckpoints* kept = start == Start::Checkpoint ? &checkpoints : nullptr;
  // The paint before the measured ones: from the top, leaving checkpoints on its way.
  window.Paint(top, page.doc->Tree, kept);
  for (auto _ : state) {
    const PaintResult result = window.Paint(top, page.doc->Tree, kept);
    benchmark::DoNotOptimize(result);
  }
  state.counters["checkpoints"] = static_cast<double>(CheckpointCount(checkpoints));
  state.counters["top"] = top;
  state.counters["links"] = page.doc->Tree.LinkCount;
  state.counters["bytes"] = static_cast<double>(page.bytes);
}

void BM_PaintPlainView(benchmark::State& state) {
  BigPage& page = Page();
  PaintSettings settings;
  settings.Mode = ViewMode::Source;
  Window window(settings);
  window.scroll.Top = 100000;  // past the end: every line is cut into rows
  for (auto _ : state) {
    window.grid.Rows.clear();
    benchmark::DoNotOptimize(DrawPlainView(window.paint, page.doc->Lines, {0, kLines * 22}));
  }
}

void BM_PaintTreeListing(benchmark::State& state) {
  BigPage& page = Page();
  PaintSettings settings;
  settings.Wrap = false;
  Window window(settings);
  for (auto _ : state) {
    window.grid.Rows.clear();
    window.scroll.Top = 1 << 30;  // past the end: every node is counted
    window.scroll.VerticalMaximum = kMaxScrollTop;
    benchmark::DoNotOptimize(DrawTreeView(window.paint, page.doc->Tree));
  }
}

BENCHMARK_CAPTURE(BM_PaintPage, FirstScreen, Screen::First, false, Start::Top)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPage, LastScreenFromTop, Screen::Last, false, Start::Top)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPage, LastScreenFromCheckpoint, Screen::Last, false, Start::Checkpoint)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPage, TableFirstScreen, Screen::First, true, Start::Top)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPage, TableLastScreenFromTop, Screen::Last, true, Start::Top)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPage, TableLastScreenFromCheckpoint, Screen::Last, true,
                  Start::Checkpoint)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPlainView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintTreeListing)->Unit(benchmark::kMillisecond);

}  // namespace
