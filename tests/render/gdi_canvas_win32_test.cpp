// The GDI canvas and the grid canvas agree: the same page painted on a memory device context
// with the OEM fixed font and on the grid puts ink exactly in the cells the grid says hold a
// visible character.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "render/gdi_canvas.h"
#include "render/plain_view.h"
#include "render/render_page.h"
#include "render/tree_view.h"
#include "render_test_support.h"

namespace kestrel {
namespace {

using render_testing::LoadPage;

constexpr int kWidth = 48;  // WrapWidth
constexpr int kLines = 24;  // WindowLines

// A memory device context with a white 32-bit bitmap, set up as the paint handler sets up the
// view: OEM fixed font, black text on white, background mode opaque.
struct MemoryView {
  MemoryView() {
    dc = CreateCompatibleDC(nullptr);
    previous_font = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    geometry.charW = metrics.tmAveCharWidth;
    geometry.charH = metrics.tmHeight + metrics.tmExternalLeading;
    geometry.linePitch = geometry.charH * 28 / 20;
    geometry.viewWidth = (kWidth + 2) * geometry.charW;
    geometry.viewHeight = kLines * geometry.linePitch;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = geometry.viewWidth;
    info.bmiHeader.biHeight = -geometry.viewHeight;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<const std::uint32_t*>(bits);
    previous_bitmap = SelectObject(dc, bitmap);
    Clear();
  }
  ~MemoryView() {
    SelectObject(dc, previous_bitmap);
    SelectObject(dc, previous_font);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Clear() {
    const RECT all{0, 0, geometry.viewWidth, geometry.viewHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
  }
  // Whether any pixel inside the cell (its edge columns left out, where a neighbour's bold
  // pass or a smoothed edge may reach) differs from the white background.
  bool Ink(int row, int column, int cells, int text_top) const {
    const int cw = geometry.charW;
    const int top = row * geometry.linePitch + text_top;
    for (int y = std::max(top, 0); y < std::min(top + geometry.charH, geometry.viewHeight); ++y) {
      for (int x = column * cw + 1; x < (column + cells) * cw - 1 && x < geometry.viewWidth; ++x) {
        if ((pixels[static_cast<std::size_t>(y) * geometry.viewWidth + x] & 0xFFFFFF) != 0xFFFFFF) {
          return true;
        }
      }
    }
    return false;
  }

  void Save(const char* path) const {
    FILE* file = std::fopen(path, "wb");
    std::fprintf(file, "P6 %d %d 255\n", geometry.viewWidth, geometry.viewHeight);
    for (int i = 0; i < geometry.viewWidth * geometry.viewHeight; ++i) {
      const std::uint32_t p = pixels[i];
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
  }
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous_font = nullptr;
  HGDIOBJ previous_bitmap = nullptr;
  const std::uint32_t* pixels = nullptr;
  ViewGeometry geometry;
};

// Compares every cell of the window: ink where the grid holds a visible character (a
// double-byte character judged over its two cells), none elsewhere.
void ExpectSameCells(const MemoryView& memory, const GridCanvas& grid, int text_top) {
  int compared = 0;
  for (int row = 0; row < kLines; ++row) {
    for (int column = 0; column < kWidth + 2; ++column) {
      const GridCell* cell = GridCellAt(grid, row, column);
      if (cell != nullptr && (cell->flags & CellTrail)) continue;
      const int cells = (cell != nullptr && (cell->flags & CellLead)) ? 2 : 1;
      const bool visible = cell != nullptr && (cell->flags & CellWritten) && cell->byte != ' ';
      EXPECT_EQ(memory.Ink(row, column, cells, text_top), visible)
          << "row " << row << " column " << column << " \""
          << Utf8FromSjis(GridRowText(grid, row, 0)) << "\"";
      compared += visible ? 1 : 0;
    }
  }
  EXPECT_GT(compared, 50);
}

const char* const kPage =
    "<html><head><title>比較</title></head><body>"
    "<h2>見出しの行</h2>"
    "<p>日本語の文とEnglish wordsが混じった段落です。右端で折り返すと全角文字は次の行へ送られます。"
    "<a href=\"next.htm\">次のページ</a>と<b>太字</b>。"
    "<ul><li>一つ目<li>two<ol start=7><li>seven<li>八</ol></ul>"
    "<table><tr><td>ab<td>漢字<td>x</tr><tr><td>1<td>22<td>333</tr></table>"
    "<pre>tab\tstop\n\tnext\tcell\n全角\t続き</pre>"
    "<img src=\"/i/pic.gif\"> <img alt=\"代替\"><sup>2</sup>"
    "</body></html>";

TEST(GdiCanvas, PaintsThePageInTheCellsOfTheGrid) {
  for (int tab : {4, 8, 1}) {
    SCOPED_TRACE("tab width " + std::to_string(tab));
    auto doc = LoadPage(kPage);
    MemoryView memory;
    ASSERT_GE(memory.geometry.charW, 2);
    PaintSettings settings;
    settings.TabWidth = tab;
    ScrollState gdi_scroll;
    GdiCanvas gdi{memory.dc};
    RenderPage(PaintContext{GdiCanvasOf(gdi), memory.geometry, settings, &gdi_scroll}, doc->Tree,
               {0, memory.geometry.viewHeight});

    GridCanvas grid;
    ResetGrid(grid, memory.geometry.charW, memory.geometry.charH, memory.geometry.linePitch,
              kWidth + 2, kLines, kBlack, kWhite);
    ScrollState grid_scroll;
    RenderPage(PaintContext{GridCanvasOf(grid), memory.geometry, settings, &grid_scroll},
               doc->Tree, {0, memory.geometry.viewHeight});
    ExpectSameCells(memory, grid, memory.geometry.linePitch / 6);

  }
}

// The colours of each piece of text are the last ones set before it, however many were set
// in between (a walk sets them at every link, drawn or not); a background set alone stays
// with the text that follows it.
TEST(GdiCanvas, TextTakesTheColoursLastSetBeforeIt) {
  struct Case {
    const char* name;
    std::vector<COLORREF> text_colours;  // set in this order before the text
    bool set_background;
    COLORREF expected_ink;
    COLORREF expected_background;
  };
  const Case cases[] = {
      {"one colour", {RGB(255, 0, 0)}, false, RGB(255, 0, 0), RGB(255, 255, 255)},
      {"the last of three", {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0)}, false,
       RGB(0, 128, 0), RGB(255, 255, 255)},
      {"none: as the paint began", {}, false, RGB(0, 0, 0), RGB(255, 255, 255)},
      {"with a background", {RGB(0, 0, 255)}, true, RGB(0, 0, 255), RGB(255, 255, 0)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MemoryView memory;
    GdiCanvas gdi{memory.dc};
    const Canvas canvas = GdiCanvasOf(gdi);
    for (const COLORREF colour : test.text_colours) {
      canvas.set_text_colour(canvas.context, static_cast<Colour>(colour));
    }
    if (test.set_background) {
      canvas.set_background_colour(canvas.context, static_cast<Colour>(RGB(255, 0, 255)));
      canvas.set_background_colour(canvas.context, static_cast<Colour>(RGB(255, 255, 0)));
    }
    canvas.plain_text(canvas.context, memory.geometry.charW, 0, "WWWW");
    auto pixel = [&](int x, int y) {
      const std::uint32_t value =
          memory.pixels[static_cast<std::size_t>(y) * memory.geometry.viewWidth + x];
      // A 32-bit DIB holds blue in the low byte; COLORREF holds red there.
      return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    };
    std::set<COLORREF> seen;
    for (int y = 0; y < memory.geometry.charH; ++y) {
      for (int x = memory.geometry.charW; x < 5 * memory.geometry.charW; ++x) {
        seen.insert(pixel(x, y));
      }
    }
    EXPECT_EQ(seen, (std::set<COLORREF>{test.expected_ink, test.expected_background}));
  }
}

TEST(GdiCanvas, PaintsThePlainViewAndTheTreeListingInTheCellsOfTheGrid) {
  auto doc = LoadPage(kPage);
  for (int left : {0, 3}) {
  for (bool tree : {false, true}) {
    SCOPED_TRACE(tree ? "tree listing" : "plain view");
    SCOPED_TRACE(left);
    MemoryView memory;
    PaintSettings settings;
    settings.Mode = tree ? ViewMode::Html40 : ViewMode::Source;
    settings.Wrap = !tree;
    ScrollState gdi_scroll;
    gdi_scroll.Left = left;
    settings.Wrap = settings.Wrap && left == 0;
    GdiCanvas gdi{memory.dc};
    GridCanvas grid;
    ResetGrid(grid, memory.geometry.charW, memory.geometry.charH, memory.geometry.linePitch,
              kWidth + 2, kLines, kBlack, kWhite);
    ScrollState grid_scroll = gdi_scroll;
    const PaintContext on_gdi{GdiCanvasOf(gdi), memory.geometry, settings, &gdi_scroll};
    const PaintContext on_grid{GridCanvasOf(grid), memory.geometry, settings, &grid_scroll};
    const PaintRectangle whole{0, memory.geometry.viewHeight};
    if (tree) {
      DrawTreeView(on_gdi, doc->Tree);
      DrawTreeView(on_grid, doc->Tree);
      ExpectSameCells(memory, grid, 0);
    } else {
      DrawPlainView(on_gdi, doc->Lines, whole);
      DrawPlainView(on_grid, doc->Lines, whole);
      ExpectSameCells(memory, grid, memory.geometry.linePitch / 4);
    }
  }
  }
}

}  // namespace
}  // namespace kestrel
