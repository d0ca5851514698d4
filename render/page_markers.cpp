#include "render/page_layout.h"

#include <cstring>

#include "document/html_node.h"

namespace kestrel {

namespace {

bool NamesEqualNoCase(const char* left, const char* right) {
  for (;; ++left, ++right) {
    char a = *left;
    char b = *right;
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + ('a' - 'A'));
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + ('a' - 'A'));
    if (a != b) return false;
    if (a == '\0') return true;
  }
}

}  // namespace

const char* LinkTargetOf(const HtmlNode& node, const char* name) {
  const char* value = AttributeValue(node, name);
  if (value == nullptr || value[0] == '\0' || value[0] == '#') return nullptr;
  if (std::strncmp(value, "mailto:", 7) == 0) return nullptr;
  return value;
}

void BeginLink(PageLayout& layout, LinkKind kind, HtmlNode* node, const char* target) {
  SetLinkColours(layout.paint, kind);
  PageTree& tree = layout.tree;
  std::int32_t index = -1;
  if (tree.LinkCount >= 0 && static_cast<std::size_t>(tree.LinkCount) < tree.LinkTable.size()) {
    index = tree.LinkCount++;
    const LayoutState& state = layout.state;
    tree.LinkTable[static_cast<std::size_t>(index)] =
        LinkRecord{state.Column, state.Line + state.Top, state.Column, state.Line + state.Top,
                   target, node};
  }
  layout.open_links.push_back(index);
}

void EndLink(PageLayout& layout) {
  if (layout.open_links.empty()) return;
  const std::int32_t index = layout.open_links.back();
  layout.open_links.pop_back();
  if (index < 0) return;
  LinkRecord& record = layout.tree.LinkTable[static_cast<std::size_t>(index)];
  record.EndColumn = layout.state.Column;
  record.EndLine = layout.state.Line + layout.state.Top;
}

void Write(PageLayout& layout, std::string_view text) {
  PutRun(layout.paint, layout.state, text.data(), static_cast<int>(text.size()),
         layout.state.Preformatted != 0);
}

int PutAttribute(PageLayout& layout, const HtmlNode& node, const char* name) {
  for (std::int32_t i = 0; i < node.NodeCount; ++i) {
    const char* value = node.AttrValues[i];
    if (value == nullptr || !NamesEqualNoCase(node.AttrNames[i], name)) continue;
    const char label[] = {' ', name[0], '='};
    Write(layout, std::string_view(label, sizeof label));
    const std::size_t length = std::strlen(value);
    Write(layout, std::string_view(value, length));
    return static_cast<int>(length);
  }
  return -1;
}

void PutLastSegment(PageLayout& layout, const char* url) {
  const char* slash = std::strrchr(url, '/');
  if (slash != nullptr && slash[1] != '\0') {
    Write(layout, slash + 1);
  } else {
    Write(layout, url);
  }
}

void PutCite(PageLayout& layout, HtmlNode& node, CiteForm form) {
  const char* target = LinkTargetOf(node, "cite");
  if (target == nullptr) return;
  if (form == CiteForm::Block) {
    ++layout.state.Line;
    layout.state.Column = 0;
  }
  BeginLink(layout, LinkKind::Cite, &node, target);
  Write(layout, "(");
  if (PutAttribute(layout, node, "title") <= 0) {
    if (form == CiteForm::Block) {
      Write(layout, target);
    } else {
      PutLastSegment(layout, target);
    }
  }
  Write(layout, ")");
  EndLink(layout);
}

void PutLongdesc(PageLayout& layout, HtmlNode& node) {
  const char* target = LinkTargetOf(node, "longdesc");
  if (target == nullptr) return;
  BeginLink(layout, LinkKind::Link, &node, target);
  Write(layout, ":desc(");
  PutLastSegment(layout, target);
  Write(layout, ")");
  EndLink(layout);
  SetQuoteColour(layout.paint, layout.state.QuoteDepth);
}

}  // namespace kestrel
