// Helpers shared by the tests of the back of the document pipeline (tree, tokenizer, tree
// builder, parse driver): documents put straight into SgmlLines and a compact tree listing.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/html_node.h"
#include "document/parse.h"

namespace kestrel::parse_testing {

// Puts `text` into SgmlLines as SGML removal would leave it: one entry per line, each keeping
// its "\n" (a last line without one is kept as it is).
inline void SetSgmlLines(Document& doc, std::string_view text) {
  for (int i = 0; i < doc.Lines.LineCount; ++i) doc.Lines.SgmlLines[i].reset();
  int count = 0;
  while (!text.empty() && count < kMaxLines) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    auto line = std::make_unique<char[]>(length + 1);
    std::memcpy(line.get(), text.data(), length);
    line[length] = '\0';
    doc.Lines.SgmlLines[count++] = std::move(line);
    text.remove_prefix(length);
  }
  doc.Lines.LineCount = count;
}

// Escapes a text for the listing: "\n" for LF, "\"" for a double quote.
inline std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char byte : text) {
    if (byte == '\n') quoted += "\\n";
    else if (byte == '"') quoted += "\\\"";
    else quoted += byte;
  }
  return quoted + "\"";
}

// One node and everything below it on one line: an element is its name, then its
// attributes in braces ({name=value name2} with a valueless attribute shown bare and an empty
// value as name=""), then its children in parentheses separated by spaces; a text node is its
// quoted text. Recursive: for the small trees of tests only.
inline std::string Listing(const HtmlNode* node) {
  if (node == nullptr) return "<none>";
  if (node->NodeName == nullptr) {
    const char* text = TextOf(*node);
    return Quoted(text != nullptr ? std::string_view(text) : std::string_view());
  }
  std::string listing = node->NodeName;
  if (AttributeCountOf(*node) > 0) {
    listing += '{';
    for (int i = 0; i < AttributeCountOf(*node); ++i) {
      if (i > 0) listing += ' ';
      listing += node->AttrNames[i];
      if (const char* value = node->AttrValues[i]) {
        listing += '=';
        listing += *value == '\0' ? std::string("\"\"") : std::string(value);
      }
    }
    listing += '}';
  }
  if (HtmlNode** children = ChildrenOf(*node)) {
    std::string inner;
    for (int i = FirstChildIndex(*node); children[i] != nullptr; ++i) {
      if (!inner.empty()) inner += ' ';
      inner += Listing(children[i]);
    }
    if (!inner.empty()) listing += "(" + inner + ")";
  }
  return listing;
}

// Parses `text` as the lines of a document and returns the listing of the tree.
inline std::string ParseToListing(Document& doc, std::string_view text) {
  SetSgmlLines(doc, text);
  Parse(doc);
  return Listing(doc.Tree.TreeRoot);
}

// Status lines of a recorder ("status: ..."), without the prefix.
template <typename Recorder>
std::vector<std::string> StatusesOf(const Recorder& recorder) {
  std::vector<std::string> statuses;
  for (const std::string& line : recorder.lines()) {
    if (line.rfind("status: ", 0) == 0) statuses.push_back(line.substr(8));
  }
  return statuses;
}

// Message boxes of a recorder ("box: Kestrel: ..."), the text only.
template <typename Recorder>
std::vector<std::string> BoxesOf(const Recorder& recorder) {
  std::vector<std::string> boxes;
  for (const std::string& line : recorder.lines()) {
    if (line.rfind("box: ", 0) == 0) {
      const std::size_t text = line.find(": ", 5);
      boxes.push_back(line.substr(text + 2));
    }
  }
  return boxes;
}

}  // namespace kestrel::parse_testing
