#include "cli/dump_options.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(DumpOptions, ReadsEveryOption) {
  const ParsedOptions parsed = ParseDumpOptions(
      {"--view", "sgml", "--code", "euc", "--keep-comments", "--size-limit", "12", "--out", "sjis",
       "--info", "--stages", "--mode", "2.0", "--width", "33", "--tab", "8", "--no-wrap",
       "--links", "--ansi", "--monochrome", "--no-bold", "--no-underline", "--no-quote-colour",
       "--request", "--wait", "60", "--timeout", "0", "--images", "--find", "語", "--fold-case",
       "http://example.com/page.html"});
  ASSERT_EQ(parsed.error, "");
  const DumpOptions& options = parsed.options;
  EXPECT_EQ(options.view, DumpView::Sgml);
  EXPECT_EQ(options.mode, ViewMode::Html20);
  EXPECT_EQ(options.width, 33);
  EXPECT_EQ(options.tab, 8);
  EXPECT_FALSE(options.wrap);
  EXPECT_TRUE(options.links && options.ansi && options.monochrome && options.no_bold &&
              options.no_underline && options.no_quote_colour);
  EXPECT_EQ(options.code, CharCode::Euc);
  EXPECT_TRUE(options.keep_comments);
  EXPECT_EQ(options.size_limit_kb, 12);
  EXPECT_EQ(options.out, OutputCode::Sjis);
  EXPECT_TRUE(options.info);
  EXPECT_TRUE(options.stages);
  EXPECT_TRUE(options.request);
  EXPECT_EQ(options.wait_seconds, 60);
  EXPECT_EQ(options.timeout_seconds, 0);
  EXPECT_TRUE(options.images && options.fold_case);
  EXPECT_EQ(options.find, "語");
  EXPECT_EQ(options.address, "http://example.com/page.html");
}

TEST(DumpOptions, DefaultsAreTheWrappedHtml40PageInUtf8) {
  const ParsedOptions parsed = ParseDumpOptions({"a.htm"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.view, DumpView::Page);
  EXPECT_EQ(parsed.options.mode, ViewMode::Html40);
  EXPECT_EQ(parsed.options.width, 80);
  EXPECT_EQ(parsed.options.tab, 4);
  EXPECT_TRUE(parsed.options.wrap);
  EXPECT_FALSE(parsed.options.links || parsed.options.ansi || parsed.options.monochrome);
  EXPECT_EQ(parsed.options.code, CharCode::Auto);
  EXPECT_EQ(parsed.options.out, OutputCode::Utf8);
  EXPECT_EQ(parsed.options.size_limit_kb, 0);
  EXPECT_FALSE(parsed.options.keep_comments || parsed.options.info || parsed.options.stages ||
               parsed.options.request);
  EXPECT_EQ(parsed.options.wait_seconds, 0);
  EXPECT_EQ(parsed.options.timeout_seconds, 30);
}

TEST(DumpOptions, RejectsWhatItDoesNotUnderstand) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{}, "no file or address given"},
      {{"--request"}, "no file or address given"},
      {{"--view", "pages", "a"}, "unknown view: pages"},
      {{"--mode", "5", "a"}, "unknown mode: 5"},
      {{"--tab", "3", "a"}, "unknown tab width: 3"},
      {{"--width", "0", "a"}, "bad width: 0"},
      {{"--width", "10001", "a"}, "bad width: 10001"},
      {{"--width", "8x", "a"}, "bad width: 8x"},
      {{"--code", "latin1", "a"}, "unknown code: latin1"},
      {{"--out", "utf16", "a"}, "unknown output code: utf16"},
      {{"--size-limit", "-1", "a"}, "bad size limit: -1"},
      {{"--size-limit", "12k", "a"}, "bad size limit: 12k"},
      {{"--size-limit", "99999999999", "a"}, "bad size limit: 99999999999"},
      {{"--wait", "61", "a"}, "bad wait: 61"},
      {{"--wait", "-1", "a"}, "bad wait: -1"},
      {{"--wait", "", "a"}, "bad wait: "},
      {{"--timeout", "86401", "a"}, "bad timeout: 86401"},
      {{"--timeout", "1s", "a"}, "bad timeout: 1s"},
      {{"--wait", "1.5", "a"}, "bad wait: 1.5"},
      {{"a", "--wait"}, "--wait needs a value"},
      {{"a", "--view"}, "--view needs a value"},
      {{"--wrap", "a"}, "unknown option: --wrap"},
      {{"a", "b"}, "more than one address: b"},
      {{"-", "a"}, "more than one address: a"},  // a lone "-" is an address, not an option
      {{"--find", "", "a"}, "--find needs a text"},
      {{"--fold-case", "a"}, "--fold-case needs --find"},
      {{"--find", "x", "--submit", "1", "a"}, "--find and --submit cannot go together"},
      {{"--submit", "0", "a"}, "bad button number: 0"},
      {{"--submit", "-1", "a"}, "bad button number: -1"},
      {{"--submit", "1x", "a"}, "bad button number: 1x"},
      {{"--submit", "", "a"}, "bad button number: "},
      {{"--submit", "2147483648", "a"}, "bad button number: 2147483648"},
      {{"a", "--submit"}, "--submit needs a value"},
      {{"--submit", "1", "--set", "q", "a"}, "--set needs NAME=TEXT: q"},
      {{"--submit", "1", "--check", "on", "a"}, "--check needs NAME=VALUE: on"},
      {{"--submit", "1", "--uncheck", "", "a"}, "--uncheck needs NAME=VALUE: "},
      {{"--submit", "1", "--select", "s", "a"}, "--select needs NAME=ITEM: s"},
      {{"--submit", "1", "a", "--select"}, "--select needs a value"},
      // Filling in a form that is never sent would print the page as if it had not been asked.
      {{"--set", "q=1", "a"}, "--set needs --submit"},
      {{"--uncheck", "q=1", "--follow", "a"}, "--uncheck needs --submit"},
      {{"--follow", "a"}, "--follow needs --submit"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ParseDumpOptions(test.arguments).error, test.error);
  }
}

TEST(DumpOptions, KeepsTheFormEditsInTheirOrder) {
  const ParsedOptions parsed = ParseDumpOptions(
      {"--select", "s=b", "--set", "q=a=b", "--submit", "3", "--check", "c=", "--uncheck",
       "=x", "--set", "q=", "--follow", "page.html"});
  ASSERT_EQ(parsed.error, "");
  const struct {
    FormEditKind kind;
    const char* name;
    const char* value;
  } expected[] = {{FormEditKind::Select, "s", "b"}, {FormEditKind::Set, "q", "a=b"},
                  {FormEditKind::Check, "c", ""},    {FormEditKind::Uncheck, "", "x"},
                  {FormEditKind::Set, "q", ""}};
  const std::vector<FormEdit>& edits = parsed.options.edits;
  ASSERT_EQ(edits.size(), std::size(expected));
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(edits[i].kind, expected[i].kind);
    EXPECT_EQ(edits[i].name, expected[i].name);
    EXPECT_EQ(edits[i].value, expected[i].value);
  }
  EXPECT_EQ(parsed.options.submit, 3);
  EXPECT_TRUE(parsed.options.follow);
  EXPECT_EQ(parsed.options.address, "page.html");
}

TEST(DumpOptions, HelpNeedsNoFile) {
  for (const char* help : {"--help", "-h"}) {
    const ParsedOptions parsed = ParseDumpOptions({help});
    EXPECT_TRUE(parsed.help) << help;
    EXPECT_EQ(parsed.error, "") << help;
  }
}

}  // namespace
}  // namespace kestrel
