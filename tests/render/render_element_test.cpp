/*
 * Checks that RenderElementOf maps a tag name to its RenderElement whatever the case of its
 * letters. Several names share one value: strong with b, del with s, center with div, xmp, listing
 * and plaintext with pre, thead and tfoot with tbody, and style with script as Hidden. Names that
 * only begin like a known one, run longer, are unknown, are empty or are null all give Other.
 */
#include "render/render_element.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// Every name the painters know, in either case, and the near misses that must stay Other.
TEST(RenderElementOf, KnowsEveryNameAndNothingElse) {
  // h9x counts as a Heading just as h1 and H6 do, while a bare h stays Other.
  const struct {
    const char* name;
    RenderElement element;
  } cases[] = {
      {"a", RenderElement::A},           {"B", RenderElement::Bold},
      {"strong", RenderElement::Bold},   {"i", RenderElement::Italic},
      {"EM", RenderElement::Italic},     {"p", RenderElement::P},
      {"q", RenderElement::Q},           {"s", RenderElement::Deleted},
      {"del", RenderElement::Deleted},   {"u", RenderElement::U},
      {"strike", RenderElement::Strike}, {"bq", RenderElement::Blockquote},
      {"BlockQuote", RenderElement::Blockquote}, {"br", RenderElement::Br},
      {"dd", RenderElement::Dd},         {"dt", RenderElement::Dt},
      {"hr", RenderElement::Hr},         {"li", RenderElement::Li},
      {"ol", RenderElement::Ol},         {"ul", RenderElement::Ul},
      {"td", RenderElement::Td},         {"th", RenderElement::Th},
      {"tr", RenderElement::Tr},         {"div", RenderElement::Division},
      {"center", RenderElement::Division}, {"img", RenderElement::Img},
      {"pre", RenderElement::Pre},       {"xmp", RenderElement::Pre},
      {"listing", RenderElement::Pre},   {"PLAINTEXT", RenderElement::Pre},
      {"sub", RenderElement::Sub},       {"sup", RenderElement::Sup},
      {"area", RenderElement::Area},     {"body", RenderElement::Body},
      {"meta", RenderElement::Meta},     {"frame", RenderElement::Frame},
      {"iframe", RenderElement::Iframe}, {"input", RenderElement::Input},
      {"select", RenderElement::Select}, {"textarea", RenderElement::Textarea},
      {"style", RenderElement::Hidden},  {"script", RenderElement::Hidden},
      {"table", RenderElement::Table},   {"caption", RenderElement::Caption},
      {"tbody", RenderElement::RowGroup}, {"thead", RenderElement::RowGroup},
      {"TFOOT", RenderElement::RowGroup}, {"title", RenderElement::Title},
      {"h1", RenderElement::Heading},    {"H6", RenderElement::Heading},
      {"h9x", RenderElement::Heading},
      // Near misses: a prefix, a longer name, a name past ten letters, none at all.
      {"h", RenderElement::Other},       {"tab", RenderElement::Other},
      {"tables", RenderElement::Other},  {"blockquotes", RenderElement::Other},
      {"textareas", RenderElement::Other}, {"span", RenderElement::Other},
      {"", RenderElement::Other},        {"x-a", RenderElement::Other},
  };
  // SCOPED_TRACE labels any failure with the name under test, so a mismatch in this long table
  // points to its row.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RenderElementOf(test.name), test.element);
  }
  // A null pointer is a valid argument and yields Other.
  EXPECT_EQ(RenderElementOf(nullptr), RenderElement::Other);
}

}  // namespace
}  // namespace kestrel
