/*
 * Tests the run-level pieces of the page painter. BreakLength reports how many bytes of Shift_JIS
 * text fit in a room without cutting a double-byte character. PutRun is driven through RunFixture,
 * a 10-column, 3-line layout on a recording canvas. Each case sets LayoutState depths or
 * positions, puts a run, and checks the recorded calls and where Line and Column end up. The
 * colour tests check the text and background colours that the quotation, link, cite and summary
 * helpers set for each scheme, and how IsDarkScheme compares brightness.
 */
#include "render/text_run.h"

#include <gtest/gtest.h>

#include "render/recorder_canvas.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

TEST(BreakLength, NeverSplitsADoubleByteCharacter) {
  const std::string kanji = SjisFromUtf8("あいう");        // 82 A0 82 A2 82 A4
  const std::string doubled = "\x81\x81\x81\x81x";          // two characters 81 81, then x
  const std::string mixed = SjisFromUtf8("aあ");
  // Room counts bytes, and a room of zero or less fits nothing. With "あいう", room 3 holds the first
  // character and half the second, so the answer is 2. "a" plus the kana fits 3 exactly, while
  // "ab" plus them gives 2, since the first kana would need bytes 3 and 4.
  const struct {
    std::string text;
    int room;
    int expected;
  } cases[] = {
      {"abcdef", 3, 3},  {"abc", 3, 3},      {"abc", 5, 3},   {"abc", 0, 0},
      {"abc", -2, 0},    {kanji, 3, 2},      {kanji, 4, 4},   {mixed, 2, 1},
      {kanji, 1, 0},     {doubled, 3, 2},    {doubled, 2, 2}, {"ab" + kanji, 3, 2},
      {"a" + kanji, 3, 3},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text + " room " + std::to_string(test.room));
    EXPECT_EQ(BreakLength(test.text.data(), static_cast<int>(test.text.size()), test.room),
              test.expected);
  }
}

struct RunFixture {
  explicit RunFixture(PaintSettings settings = {}) {
    paint.canvas = RecorderCanvasOf(recorder);
    // The cells are 8 by 16 pixels with a 22-pixel line pitch. The view is 96 pixels wide, room
    // for the 10 layout columns plus two, and three pitches, 66 pixels, high.
    paint.geometry = ViewGeometry{8, 16, 22, (10 + 2) * 8, 3 * 22};
    paint.settings = settings;
    paint.scroll = &scroll;
    state.WrapWidth = 10;
    state.WindowLines = 3;
    state.LastPaintLine = 3;
  }
  bool Put(std::string_view text, bool preformatted = false) {
    return PutRun(paint, state, text.data(), static_cast<int>(text.size()), preformatted);
  }
  RecorderCanvas recorder;
  ScrollState scroll;
  PaintContext paint{};
  LayoutState state;
};

TEST(PutRun, DrawsAttributesByExtraPasses) {
  // Text tops lie lh / 6 = 3 below the line; the underline at ch + 3 - 2, the strike at
  // ch / 2 + 3 - 2.
  const struct {
    // u counts only from HTML 3.2. NoUnderline removes both kinds of underline but keeps the
    // strike line, and NoBold skips the overstrike pass.
    const char* name;
    ViewMode mode;
    bool no_bold;
    bool no_underline;
    int bold, underline, u, strike;
    std::vector<std::string> calls;
  } cases[] = {
      {"plain", ViewMode::Html40, false, false, 0, 0, 0, 0, {"tabbed 8,3 \"ab\" tabs=8@8"}},
      {"bold overstrikes one pixel right", ViewMode::Html40, false, false, 1, 0, 0, 0,
       {"tabbed 8,3 \"ab\" tabs=8@8", "overstrike 9,3 \"ab\""}},
      {"no bold draws once", ViewMode::Html40, true, false, 1, 0, 0, 0,
       {"tabbed 8,3 \"ab\" tabs=8@8"}},
      {"underline", ViewMode::Html40, false, false, 0, 1, 0, 0,
       {"tabbed 8,3 \"ab\" tabs=8@8", "line underline 8-24,17"}},
      {"no underline", ViewMode::Html40, false, true, 0, 1, 1, 0, {"tabbed 8,3 \"ab\" tabs=8@8"}},
      {"u is underlined in HTML 3.2", ViewMode::Html32, false, false, 0, 0, 1, 0,
       {"tabbed 8,3 \"ab\" tabs=8@8", "line underline 8-24,17"}},
      {"u is plain in HTML 2.0", ViewMode::Html20, false, false, 0, 0, 1, 0,
       {"tabbed 8,3 \"ab\" tabs=8@8"}},
      {"strike stays with no underline", ViewMode::Html40, false, true, 0, 0, 0, 1,
       {"tabbed 8,3 \"ab\" tabs=8@8", "line strike 8-24,9"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    PaintSettings settings;
    settings.Mode = test.mode;
    settings.NoBold = test.no_bold;
    settings.NoUnderline = test.no_underline;
    RunFixture run(settings);
    // A depth of 1 stands for being inside one such element.
    run.state.BoldDepth = test.bold;
    run.state.UnderlineDepth = test.underline;
    run.state.UDepth = test.u;
    run.state.StrikeDepth = test.strike;
    EXPECT_FALSE(run.Put("ab"));
    EXPECT_EQ(run.recorder.Calls, test.calls);
    // Attributes only add drawing passes; the run still advances Column by its two bytes.
    EXPECT_EQ(run.state.Column, 2);
  }
}

TEST(PutRun, PreformattedTextBreaksAtLineFeedsAndClearsWithOneCellTabs) {
  PaintSettings settings;
  settings.TabWidth = 1;
  RunFixture one(settings);
  one.state.WrapIndent = 4;  // ignored by preformatted text
  one.state.BoldDepth = 1;   // no attributes on preformatted text
  // With one-cell tabs, preformatted text is drawn opaque with one call per line. The first call
  // ends at the line feed and is cleared to x 96 and 22 pixels down. The second, "cd", lands on
  // the next line at y 25.
  EXPECT_FALSE(one.Put("a\tb\ncd", true));
  EXPECT_EQ(one.recorder.Calls,
            (std::vector<std::string>{"opaque 8,3 \"a\tb\n\" clear=8,3,96,25",
                                      "opaque 8,25 \"cd\" clear=8,25,96,47"}));
  EXPECT_EQ(one.state.Line, 1);
  EXPECT_EQ(one.state.Column, 2);

  settings.TabWidth = 4;
  RunFixture four(settings);
  four.Put("a\tb\n", true);
  EXPECT_EQ(four.recorder.Calls, (std::vector<std::string>{"tabbed 8,3 \"a\tb\n\" tabs=32@8"}));
  EXPECT_EQ(four.state.Line, 1);
  EXPECT_EQ(four.state.Column, 0);
}

TEST(PutRun, WrapsAtTheIndentAndStopsBelowTheWindow) {
  RunFixture run;
  run.state.WrapIndent = 2;
  run.state.FirstPaintLine = 1;  // line 0 is laid out but not drawn
  // 10 columns, indent 2: 8 bytes a line.
  EXPECT_TRUE(run.Put("0123456789abcdefghijklmnopqrstuvwxyzABCDEF"));
  EXPECT_EQ(run.recorder.Calls, (std::vector<std::string>{"tabbed 24,25 \"89abcdef\" tabs=8@8",
                                                          "tabbed 24,47 \"ghijklmn\" tabs=8@8",
                                                          "tabbed 24,69 \"opqrstuv\" tabs=8@8"}));
  EXPECT_EQ(run.state.Line, 4);  // passed WindowLines = 3
  EXPECT_EQ(run.state.Column, 2);
}

TEST(PutRun, AnEmptyRunAtTheEdgeStillEndsTheLine) {
  RunFixture run;
  run.state.Column = 10;
  // Column 10 equals WrapWidth, so even an empty run moves to the next line while drawing nothing.
  EXPECT_FALSE(run.Put(""));
  EXPECT_EQ(run.state.Line, 1);
  EXPECT_EQ(run.state.Column, 0);
  EXPECT_TRUE(run.recorder.Calls.empty());
}

TEST(Colours, QuotationLinkAndSummaryColoursFollowTheScheme) {
  const Colour black = Rgb(0, 0, 0);
  const Colour white = Rgb(255, 255, 255);
  const struct {
    const char* name;
    Colour window_text, window;
    bool monochrome, keep_quote_colour;
    std::vector<std::string> calls;
  } cases[] = {
      {"black on white", black, white, false, false,
       {"text-colour #000000", "text-colour #000080", "text-colour #0000FF",
        "text-colour #0000FF", "text-colour #800000", "text-colour #FF0000",
        "text-colour #808080"}},
      {"white on black", white, black, false, false,
       {"text-colour #FFFFFF", "text-colour #00FFFF", "text-colour #0000FF",
        "text-colour #0000FF", "text-colour #FFFF00", "text-colour #FF00FF",
        "text-colour #C0C0C0"}},
      {"quotation colour kept", black, white, false, true,
       {"text-colour #000000", "text-colour #000000", "text-colour #000000",
        "text-colour #000000", "text-colour #800000", "text-colour #FF0000",
        "text-colour #808080"}},
      {"monochrome", black, white, true, false,
       {"text-colour #000000", "background #FFFFFF", "text-colour #000080", "background #FFFFFF",
        "text-colour #0000FF", "background #FFFFFF", "text-colour #0000FF", "background #FFFFFF",
        "text-colour #FFFFFF", "background #000000", "text-colour #FFFFFF", "background #000000",
        "text-colour #808080"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    PaintSettings settings;
    settings.WindowText = test.window_text;
    settings.Window = test.window;
    settings.DarkScheme = IsDarkScheme(test.window_text, test.window);
    settings.Monochrome = test.monochrome;
    settings.NoQuotationColour = test.keep_quote_colour;
    RunFixture run(settings);
    // Each case records seven text colours in call order: quotation depths 0 to 3, where depth 3
    // repeats depth 2, then link, cite and summary. Monochrome adds a background after each
    // quotation and link call and shows links and cites white on black. NoQuotationColour keeps
    // every depth in the window text colour.
    for (int depth : {0, 1, 2, 3}) SetQuoteColour(run.paint, depth);
    SetLinkColours(run.paint, LinkKind::Link);
    SetLinkColours(run.paint, LinkKind::Cite);
    SetSummaryColour(run.paint);
    EXPECT_EQ(run.recorder.Calls, test.calls);
  }
}

TEST(Colours, DarkSchemeIsTextAtLeastAsBrightAsTheWindow) {
  EXPECT_FALSE(IsDarkScheme(Rgb(0, 0, 0), Rgb(255, 255, 255)));
  EXPECT_TRUE(IsDarkScheme(Rgb(255, 255, 255), Rgb(0, 0, 0)));
  EXPECT_TRUE(IsDarkScheme(Rgb(128, 128, 128), Rgb(128, 128, 128)));
  // Green weighs most: pure green text is brighter than a pure red window.
  EXPECT_TRUE(IsDarkScheme(Rgb(0, 255, 0), Rgb(255, 0, 0)));
  EXPECT_EQ(Brightness(Rgb(255, 255, 255)), 255);
}

}  // namespace
}  // namespace kestrel
