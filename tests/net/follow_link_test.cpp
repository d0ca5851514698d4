#include "net/follow_link.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "document/parse.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

LineText Owned(const std::string& text) {
  LineText owned(new char[text.size() + 1]);
  std::memcpy(owned.get(), text.c_str(), text.size() + 1);
  return owned;
}

// A document whose converted lines are `lines`, each with its line feed, and whose
// SGML-removed lines are the same text with "SGML:" in front.
std::unique_ptr<Document> DocumentOf(const std::vector<std::string>& lines) {
  auto doc = MakeDocument();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    doc->Lines.ConvLines[i] = Owned(lines[i] + "\n");
    doc->Lines.SgmlLines[i] = Owned("SGML:" + lines[i] + "\n");
  }
  doc->Lines.LineCount = static_cast<std::int32_t>(lines.size());
  return doc;
}

struct PlainCase {
  const char* row;
  const char* expected;  // null: no address
};

TEST(PlainLinkTarget, FindsTheAddressARowPointsAt) {
  const PlainCase cases[] = {
      {"<a href=\"x.html\">x</a>", "x.html"},
      {"<A HREF=\"sub/y.htm\">", "sub/y.htm"},
      {"see http://h/p here", "http://h/p"},
      {"go <a href=http://h/q>q</a>", "http://h/q>q"},  // unquoted: a space or < ends it
      {"\"http://h/quoted\" rest", "http://h/quoted"},
      {"Location: http://h/new", "http://h/new"},
      {"location: /moved", "/moved"},
      {"<img src=\"i.gif\">", "i.gif"},
      {"<q cite=\"c.html\">", "c.html"},
      {"<input value=\"v\">", "v"},
      {"<img longdesc=\"d.html\">", "d.html"},
      {"<a href=\"mailto:a\">", "mailto:a"},
      {"<a href=\"open", "open"},  // an unclosed quote ends with the row, not its line feed
      // An unquoted href without "http" yields nothing through href and goes on.
      {"<a href=x.html> Location: http://h/l", "http://h/l"},
      {"<a href=x.html src=\"s.gif\">", "s.gif"},
      {"<a href=x.html>", nullptr},
      // "http" is looked for with its case.
      {"HTTP://h/upper", nullptr},
      // The quote after the name opens the address, whichever attribute it belongs to.
      {"src=plain cite=\"c\"", "c"},
      // The first attribute name found decides; without a quote or "http" only "location: "
      // is left.
      {"src=plain cite=c", nullptr},
      {"nothing to follow here", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto target = PlainLinkTarget(std::string(c.row) + "\n");
    if (c.expected == nullptr) {
      EXPECT_FALSE(target.has_value()) << c.row << " -> " << target.value_or("");
    } else {
      ASSERT_TRUE(target.has_value()) << c.row;
      EXPECT_EQ(*target, c.expected) << c.row;
    }
  }
}

TEST(PlainLinkTarget, CutsLongAddressesAtWholeCharacters) {
  const std::string long_path(400, 'a');
  EXPECT_EQ(*PlainLinkTarget("http://h/" + long_path), ("http://h/" + long_path).substr(0, 300));

  // A double-byte character across the 300th byte is left out whole.
  const std::string kanji = SjisFromUtf8("亜");
  const std::string address = std::string(299, 'b') + kanji + "c";
  const auto cut = PlainLinkTarget("href=\"" + address);
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(*cut, std::string(299, 'b'));
}

struct HitCase {
  std::int32_t column, line;
  const char* expected;  // target hit, null for none
};

TEST(HitLink, FollowsTheRegionRuleFromTheLastRecord) {
  const std::vector<LinkRecord> table = {
      {2, 1, 6, 1, "one-line", nullptr},
      {10, 3, 4, 5, "three-lines", nullptr},
      {4, 1, 8, 1, "later-overlap", nullptr},
      {0, 7, 20, 7, nullptr, nullptr},  // no target: never hit
  };
  const HitCase cases[] = {
      {2, 1, nullptr},            // the start column itself misses
      {3, 1, "one-line"},
      {5, 1, "later-overlap"},    // both cover it: the later record wins
      {8, 1, "later-overlap"},    // the end column is inside
      {9, 1, nullptr},
      {6, 2, nullptr},            // another line
      {10, 3, nullptr},
      {11, 3, "three-lines"},
      {200, 3, "three-lines"},    // the start line runs to its end
      {0, 4, "three-lines"},      // lines between are covered whole
      {4, 5, "three-lines"},
      {5, 5, nullptr},
      {5, 7, nullptr},
  };
  for (const auto& c : cases) {
    const LinkRecord* hit = HitLink(table, c.column, c.line);
    if (c.expected == nullptr) {
      EXPECT_EQ(hit, nullptr) << c.column << "," << c.line << " hit " << hit->Target;
    } else {
      ASSERT_NE(hit, nullptr) << c.column << "," << c.line;
      EXPECT_STREQ(hit->Target, c.expected) << c.column << "," << c.line;
    }
  }
}

TEST(TextFromDisplayRow, WithoutWrappingTakesTheLineAndClampsToTheLast) {
  auto doc = DocumentOf({"first", "second"});
  const auto& table = doc->Lines.ConvLines;
  EXPECT_EQ(TextFromDisplayRow(table, 2, 0, WrapMode::Off, 3), "first\n");
  EXPECT_EQ(TextFromDisplayRow(table, 2, 1, WrapMode::Off, 3), "second\n");
  EXPECT_EQ(TextFromDisplayRow(table, 2, 99, WrapMode::Off, 3), "second\n");
  EXPECT_EQ(TextFromDisplayRow(table, 2, -4, WrapMode::Off, 3), "first\n");
  EXPECT_EQ(TextFromDisplayRow(table, 0, 0, WrapMode::Off, 3), "");
}

TEST(TextFromDisplayRow, WrappingCutsRowsWithoutSplittingCharacters) {
  const std::string kanji = SjisFromUtf8("亜");
  // "abc" + kanji: the row of width 4 would end on the lead byte, so it holds 3 bytes.
  auto doc = DocumentOf({"abc" + kanji + "def", "", "xy"});
  const auto& table = doc->Lines.ConvLines;
  struct Case {
    std::int32_t display_line;
    std::string expected;
  };
  const Case cases[] = {
      {0, "abc" + kanji + "def\n"},
      {1, kanji + "def\n"},  // the kanji moved to the second row whole
      {2, "f\n"},
      {3, "\n"},    // the empty line is one row of its own (its line feed)
      {4, "xy\n"},
      {9, "xy\n"},  // past the last row: the last row of the last line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextFromDisplayRow(table, 3, c.display_line, WrapMode::On, 4), c.expected)
        << c.display_line;
  }
  // A width too narrow for a double-byte character still moves one character per row.
  auto narrow = DocumentOf({kanji + kanji});
  EXPECT_EQ(TextFromDisplayRow(narrow->Lines.ConvLines, 1, 1, WrapMode::On, 1), kanji + "\n");
  EXPECT_EQ(TextFromDisplayRow(narrow->Lines.ConvLines, 1, 2, WrapMode::On, 1), "\n");
}

TEST(LinkTargetAt, PicksTheSearchByViewAndTree) {
  auto doc = DocumentOf({"<a href=\"a.html\">", "plain http://h/b"});
  LinkClick click;
  click.wrap = WrapMode::Off;
  click.line = 0;

  click.view_mode = ViewMode::Source;
  EXPECT_EQ(LinkTargetAt(*doc, click)->address, "a.html");
  // The SGML view reads the SGML-removed lines.
  click.view_mode = ViewMode::SgmlRemoved;
  click.line = 1;
  EXPECT_EQ(LinkTargetAt(*doc, click)->address, "http://h/b");
  // An HTML view without a tree searches the converted rows too.
  click.view_mode = ViewMode::Html40;
  const auto plain = LinkTargetAt(*doc, click);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->address, "http://h/b");
  EXPECT_EQ(plain->record, nullptr);

  // With a tree the link table decides, and the rows are not searched.
  auto tree = MakeDocument();
  ASSERT_TRUE(tree->Lines.LineCount == 0);
  EXPECT_FALSE(LinkTargetAt(*tree, click).has_value()) << "no document, no link";
}


TEST(PlainImageSource, FindsTheSourceARowNames) {
  const PlainCase cases[] = {
      {"<img src=\"pics/a.gif\" alt=\"a\">", "pics/a.gif"},
      {"<IMG SRC=\"upper.png\">", "upper.png"},
      // A space does not end the copy: only a double quote, a line feed or the row's end does.
      {"<img src=\"my picture.gif\">", "my picture.gif"},
      {"see http://h/i.gif and \"quoted\"", "http://h/i.gif and "},
      {"<img src=\"open", "open"},
      // Without a quote behind "src" the row's first "http" starts the source, even before it.
      {"<img src=plain.gif> http://h/late.gif", "http://h/late.gif"},
      {"http://h/early.gif <img src=plain.gif>", "http://h/early.gif <img src=plain.gif>"},
      {"<img src=plain.gif>", nullptr},
      // The quote that counts is the first one behind "src", whatever attribute it opens.
      {"<img src=x.gif alt=\"y\">", "y"},
      {"<img data-src=\"lazy.gif\">", "lazy.gif"},
      // Unlike a link, a row with only "href" names no image.
      {"<a href=\"x.html\">", nullptr},
      {"HTTP://h/upper.gif", nullptr},
      {"<img src=\"\" alt=\"empty\">", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto source = PlainImageSource(std::string(c.row) + "\n");
    if (c.expected == nullptr) {
      EXPECT_FALSE(source.has_value()) << c.row << " -> " << source.value_or("");
    } else {
      ASSERT_TRUE(source.has_value()) << c.row;
      EXPECT_EQ(*source, c.expected) << c.row;
    }
  }
}

TEST(PlainImageSource, CutsLongSourcesAtWholeCharacters) {
  const std::string long_path(400, 'a');
  EXPECT_EQ(*PlainImageSource("<img src=\"" + long_path + "\">"), long_path.substr(0, 300));
  const std::string kanji = SjisFromUtf8("亜");
  EXPECT_EQ(*PlainImageSource("src=\"" + std::string(299, 'b') + kanji + "c\""),
            std::string(299, 'b'));
}

TEST(HitImage, FollowsTheLinkRegionRuleAndSkipsRecordsWithoutASource) {
  const std::vector<ImageRecord> table = {
      {2, 1, 6, 1, "one-line"},
      {10, 3, 4, 5, "three-lines"},
      {4, 1, 8, 1, "later-overlap"},
      {0, 7, 20, 7, nullptr},
  };
  const HitCase cases[] = {
      {2, 1, nullptr},          {3, 1, "one-line"},    {5, 1, "later-overlap"},
      {8, 1, "later-overlap"},  {9, 1, nullptr},       {11, 3, "three-lines"},
      {0, 4, "three-lines"},    {4, 5, "three-lines"}, {5, 5, nullptr},
      {5, 7, nullptr},
  };
  for (const auto& c : cases) {
    const ImageRecord* hit = HitImage(table, c.column, c.line);
    if (c.expected == nullptr) {
      EXPECT_EQ(hit, nullptr) << c.column << "," << c.line << " hit " << hit->Source;
    } else {
      ASSERT_NE(hit, nullptr) << c.column << "," << c.line;
      EXPECT_STREQ(hit->Source, c.expected) << c.column << "," << c.line;
    }
  }
}

// A parsed page: its lines are the same in every table, so that only the tree and its image
// records tell the HTML views from the plain ones.
std::unique_ptr<Document> ParsedPage(const std::vector<std::string>& lines) {
  auto doc = MakeDocument();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    doc->Lines.ConvLines[i] = Owned(lines[i] + "\n");
    doc->Lines.SgmlLines[i] = Owned(lines[i] + "\n");
  }
  doc->Lines.LineCount = static_cast<std::int32_t>(lines.size());
  Parse(*doc);
  return doc;
}

TEST(ImageSourceAt, HitsTheImageTableInTheHtmlViewsAndSearchesRowsElsewhere) {
  auto doc = ParsedPage({"<html><body><img src=\"row.gif\">",
                         "text http://h/plain.gif", "</body></html>"});
  ASSERT_NE(doc->Tree.TreeRoot, nullptr);
  const std::string long_source = "http://h/" + std::string(400, 'x');
  // The renderer fills the table as it paints; here the test does.
  doc->Tree.ImageTable = {{0, 0, 10, 0, "marker.gif"},
                          {0, 2, 10, 2, long_source.c_str()},
                          {0, 1, 10, 1, ""}};
  struct Case {
    ViewMode view_mode;
    std::int32_t column, line;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {ViewMode::Html40, 4, 0, "marker.gif"},
      {ViewMode::Html20, 4, 0, "marker.gif"},
      // Beside the marker: the row's "src" is not looked at.
      {ViewMode::Html40, 11, 0, std::nullopt},
      {ViewMode::Html40, 4, 1, std::nullopt},  // a marker with an empty source names nothing
      {ViewMode::Html32, 4, 2, long_source.substr(0, 300)},
      // The plain views search the clicked row, wherever it is hit.
      {ViewMode::Source, 40, 0, "row.gif"},
      {ViewMode::Source, 0, 1, "http://h/plain.gif"},
      {ViewMode::SgmlRemoved, 0, 1, "http://h/plain.gif"},
      {ViewMode::Source, 0, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    LinkClick click;
    click.view_mode = c.view_mode;
    click.column = c.column;
    click.line = c.line;
    click.wrap = WrapMode::Off;
    EXPECT_EQ(ImageSourceAt(*doc, click), c.expected)
        << "mode " << static_cast<int>(c.view_mode) << " at " << c.column << "," << c.line;
  }

  // Wrapped, the clicked row's text runs to the end of its line: the source after the cut is
  // still found from the row holding "src".
  LinkClick wrapped;
  wrapped.view_mode = ViewMode::Source;
  wrapped.wrap = WrapMode::On;
  wrapped.wrap_width = 20;
  wrapped.line = 1;  // the second row of the first line: "="row.gif">"
  EXPECT_EQ(ImageSourceAt(*doc, wrapped), std::nullopt) << "no src, no http in that row";
  wrapped.line = 0;
  EXPECT_EQ(ImageSourceAt(*doc, wrapped), "row.gif");

  // Without a document there is nothing to click.
  EXPECT_EQ(ImageSourceAt(*MakeDocument(), wrapped), std::nullopt);
}

}  // namespace
}  // namespace kestrel
