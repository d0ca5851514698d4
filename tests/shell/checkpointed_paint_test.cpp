// The view window lays a long page out from the checkpoints of its earlier paints: after every
// scroll, jump and change it must show and leave behind exactly what a paint that walks from
// the top shows and leaves - the pixels of the view, the link and image tables, where the
// form controls stand, the caption and the scroll range - also once the page has been
// replaced by another one read from the same address.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/layout_checkpoints.h"
#include "shell/message_loop.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_workspace.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

// A page of about 1500 laid-out lines with what carries state down the page: links that wrap,
// quotations and their colours, numbered lists, tables, preformatted text, form controls,
// images, a second title far down, and a long link and a long quotation that checkpoints
// fall inside. `shift` rotates its sections: every shift gives the same bytes, nodes, links
// and controls, so the new tree fills the old one's storage and tables to the byte, yet lays
// out differently below the first section.
std::string LongPage(int shift) {
  std::string html = "<html><head><title>始め</title></head><body>\n";
  constexpr int kSections = 70;
  for (int k = 0; k < kSections; ++k) {
    const int i = (k + shift) % kSections;
    const std::string n = std::to_string(i + 10);
    html += "<h2>節 " + n + "</h2><p>本文の段落です。<a href=\"l" + n +
            ".htm\">長いリンクの文字列で行の端を越えて折り返します</a>続き。\n";
    html += "<blockquote>引用<blockquote>二重<a href=\"q" + n +
            ".htm\">引用の中</a></blockquote></blockquote>\n";
    html += "<ol start=" + n + "><li>一<li>二<ul><li>点</ul><li>三</ol>\n";
    html += "<table><tr><td>a<td>" + n + "<tr><td><b>太</b><td><i>斜</i></table>\n";
    html += "<pre>pre\ttext " + n + "\nline two</pre><img src=\"/i/" + n + ".gif\">\n";
    if (i % 10 == 3) html += "<form><input name=f" + n + "><textarea rows=2></textarea></form>\n";
    if (i == 47) html += "<title>途中の題" + n + "</title>\n";
    if (i == 20) {
      html += "<blockquote>";
      for (int line = 0; line < 200; ++line) html += "引用の行<br>\n";
      html += "</blockquote>";
    }
    if (i == 30) {
      html += "<a href=\"long.htm\">";
      for (int line = 0; line < 150; ++line) html += "とても長いリンクの文字列がいくつも続く";
      html += "</a>";
    }
  }
  return html + "</body></html>\n";
}

// What one paint of the view leaves: its pixels and its effects.
struct Snapshot {
  std::vector<std::uint32_t> pixels;
  std::vector<std::string> links;
  std::vector<std::string> images;
  std::vector<std::string> controls;
  std::string caption;
  std::int32_t top = 0;
  std::int32_t maximum = 0;
  int bar_maximum = 0;
};

// The view's client area as 32-bit pixels, read in one copy.
std::vector<std::uint32_t> ViewPixels() {
  const HWND view = Shell().ViewWindow;
  RECT client{};
  GetClientRect(view, &client);
  const int width = client.right;
  const int height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC device = GetDC(view);
  HDC memory = CreateCompatibleDC(device);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(device, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, device, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(width) * height);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(view, device);
  return pixels;
}

BOOL CALLBACK AddControl(HWND child, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
  return TRUE;
}

// The page's form controls: the view's children.
std::vector<HWND> Controls() {
  std::vector<HWND> controls;
  EnumChildWindows(Shell().ViewWindow, AddControl, reinterpret_cast<LPARAM>(&controls));
  return controls;
}

Snapshot Take() {
  ShellState& shell = Shell();
  const PageTree& tree = shell.Doc->Tree;
  Snapshot snapshot;
  snapshot.pixels = ViewPixels();
  for (std::int32_t i = 0; i < tree.LinkCount; ++i) {
    const LinkRecord& link = tree.LinkTable[static_cast<std::size_t>(i)];
    snapshot.links.push_back(std::to_string(link.StartLine) + ":" +
                             std::to_string(link.StartColumn) + "-" +
                             std::to_string(link.EndLine) + ":" +
                             std::to_string(link.EndColumn) + " " +
                             (link.Target != nullptr ? link.Target : "-"));
  }
  for (std::int32_t i = 0; i < tree.ImageCount; ++i) {
    const ImageRecord& image = tree.ImageTable[static_cast<std::size_t>(i)];
    snapshot.images.push_back(std::to_string(image.StartLine) + ":" +
                              std::to_string(image.StartColumn) + "-" +
                              std::to_string(image.EndLine) + ":" +
                              std::to_string(image.EndColumn) + " " + image.Source);
  }
  for (const HWND control : Controls()) {
    RECT frame{};
    GetWindowRect(control, &frame);
    MapWindowPoints(nullptr, shell.ViewWindow, reinterpret_cast<POINT*>(&frame), 2);
    snapshot.controls.push_back(std::to_string(GetDlgCtrlID(control)) + "@" +
                                std::to_string(frame.left) + "," + std::to_string(frame.top));
  }
  char caption[512] = {};
  GetWindowTextA(shell.MainWindow, caption, sizeof caption);
  snapshot.caption = caption;
  snapshot.top = shell.Scroll.Top;
  snapshot.maximum = shell.Scroll.VerticalMaximum;
  int bar_minimum = 0;
  GetScrollRange(shell.ViewWindow, SB_VERT, &bar_minimum, &snapshot.bar_maximum);
  return snapshot;
}

void ExpectSame(const Snapshot& actual, const Snapshot& expected) {
  EXPECT_TRUE(actual.pixels == expected.pixels) << "the view's pixels differ";
  EXPECT_EQ(actual.links, expected.links);
  EXPECT_EQ(actual.images, expected.images);
  EXPECT_EQ(actual.controls, expected.controls);
  EXPECT_EQ(actual.caption, expected.caption);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.maximum, expected.maximum);
  EXPECT_EQ(actual.bar_maximum, expected.bar_maximum);
}

enum class Action { Load, Scroll, Width, Command };

struct Step {
  const char* name;
  Action action;
  int value;     // the page's shift, the scroll code, the main window's width, the command
  int position;  // for ScrollThumbPosition
};

class CheckpointedPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteWholeFile(folder_.File("KST.INI"), "[KST]\r\nwaittime=0\r\n");
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kst.exe"));
    SetWindowPos(Shell().MainWindow, nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
    Shell().Options.Wrap = 1;
    SendMessageA(Shell().MainWindow, WM_COMMAND, CMD_VIEW_HTML40, 0);
    Pump();
  }

  static void Pump() {
    for (int round = 0; round < 3; ++round) PumpWaitingMessages();
    UpdateWindow(Shell().ViewWindow);
  }

  // Every page is read from this one address, so each load replaces the tree in place.
  void Do(const Step& step) {
    ShellState& shell = Shell();
    switch (step.action) {
      case Action::Load:
        testing::WriteWholeFile(path_, SjisFromUtf8(LongPage(step.value)));
        SetWindowTextA(shell.AddressField, path_.c_str());
        SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
        break;
      case Action::Scroll:
        ScrollLines(step.value, step.position);
        break;
      case Action::Width: {
        RECT frame{};
        GetWindowRect(shell.MainWindow, &frame);
        SetWindowPos(shell.MainWindow, nullptr, 0, 0, step.value, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        break;
      }
      case Action::Command:
        SendMessageA(shell.MainWindow, WM_COMMAND, step.value, 0);
        break;
    }
    Pump();
  }

  // Puts wrong values where a paint leaves its effects, so that a paint that fails to leave
  // one is seen, then paints the whole view.
  static void PaintOverScrambledEffects() {
    ShellState& shell = Shell();
    PageTree& tree = shell.Doc->Tree;
    std::fill(tree.LinkTable.begin(), tree.LinkTable.end(),
              LinkRecord{-7, -7, -7, -7, "scrambled", nullptr});
    std::fill(tree.ImageTable.begin(), tree.ImageTable.end(),
              ImageRecord{-7, -7, -7, -7, "scrambled"});
    tree.LinkCount = static_cast<std::int32_t>(tree.LinkTable.size());
    tree.ImageCount = static_cast<std::int32_t>(tree.ImageTable.size());
    for (const HWND control : Controls()) {
      SetWindowPos(control, nullptr, 3, -500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowTextA(shell.MainWindow, "scrambled");
    Pump();
    InvalidateRect(shell.ViewWindow, nullptr, TRUE);
    UpdateWindow(shell.ViewWindow);
  }

  // The view painted whole with the checkpoints the window has kept, then by a walk from the
  // top; the kept checkpoints go on to the next step.
  void ExpectPaintsAgree() {
    ShellState& shell = Shell();
    PaintOverScrambledEffects();
    const Snapshot resumed = Take();
    // A paint far enough down has left checkpoints, and the next one starts from them.
    if (shell.Scroll.Top >= 300) {
      EXPECT_GT(CheckpointCount(shell.Checkpoints), 0u);
    }

    LayoutCheckpoints kept = std::move(shell.Checkpoints);
    shell.Checkpoints = LayoutCheckpoints{};
    PaintOverScrambledEffects();
    const Snapshot from_top = Take();
    shell.Checkpoints = std::move(kept);

    ASSERT_FALSE(resumed.pixels.empty());
    ExpectSame(resumed, from_top);
  }

  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
  const std::string path_ = folder_.File("long.htm");
};

TEST_F(CheckpointedPaintTest, EveryPaintEqualsAWalkFromTheTop) {
  // Down the page, back up, jumps both ways, single lines, then changes of the layout, and a
  // new page of another length read from the same address, scrolled the same ways.
  const Step steps[] = {
      {"load", Action::Load, 0, 0},
      {"down 300", Action::Scroll, ScrollThumbPosition, 300},
      {"down 700", Action::Scroll, ScrollThumbPosition, 700},
      {"down 1100", Action::Scroll, ScrollThumbPosition, 1100},
      {"a page on", Action::Scroll, ScrollPageOn, 0},
      {"a line on", Action::Scroll, ScrollLineOn, 0},
      {"end", Action::Scroll, ScrollToEnd, 0},
      {"up 900", Action::Scroll, ScrollThumbPosition, 900},
      {"a line back", Action::Scroll, ScrollLineBack, 0},
      {"up 150", Action::Scroll, ScrollThumbPosition, 150},
      {"jump 1400", Action::Scroll, ScrollThumbPosition, 1400},
      {"jump 40", Action::Scroll, ScrollThumbPosition, 40},
      {"jump 1000", Action::Scroll, ScrollThumbPosition, 1000},
      {"narrower", Action::Width, 520, 0},
      {"jump 1300", Action::Scroll, ScrollThumbPosition, 1300},
      {"tab width 4", Action::Command, CMD_TAB_WIDTH_4, 0},
      {"wider line pitch", Action::Command, CMD_LINE_PITCH_WIDE, 0},
      {"up 600", Action::Scroll, ScrollThumbPosition, 600},
      {"HTML 3.2", Action::Command, CMD_VIEW_HTML32, 0},
      {"jump 1200", Action::Scroll, ScrollThumbPosition, 1200},
      {"another page at the same address", Action::Load, 35, 0},
      {"down 800", Action::Scroll, ScrollThumbPosition, 800},
      {"down 1250", Action::Scroll, ScrollThumbPosition, 1250},
      {"the first page again", Action::Load, 0, 0},
      {"down 1250 again", Action::Scroll, ScrollThumbPosition, 1250},
      {"up 500", Action::Scroll, ScrollThumbPosition, 500},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Do(step);
    if (step.action == Action::Load) {
      ASSERT_NE(Shell().Doc->Tree.TreeRoot, nullptr);
      ASSERT_GT(Shell().Doc->Tree.ControlCount, 0);
    }
    ExpectPaintsAgree();
    if (HasFatalFailure() || HasFailure()) return;
  }
}

}  // namespace
}  // namespace kestrel
