// Builds the element tree from the bytes of the CharReader.
//
// HTML's omitted end tags are handled by fixed closing rules: certain start tags close the
// current element (a p closes an open p, a td closes a td, ...), and a pending end-tag name
// (EndTagName) closes several elements at once. Empty elements (br, img, ...) take no
// content, and neither does an a whose start tag ends in "/>". The builder walks the document
// with an explicit stack of open elements, so no document can exhaust the call stack, and it
// nests at most kMaxNestDepth levels (see html_node.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/element_kind.h"
#include "document/html_node.h"
#include "document/tokenizer.h"

namespace kestrel {

// Only the first this many levels of open elements can be found by end tags and by the
// closing rules that look for an open element.
inline constexpr std::int32_t kOpenStackSize = 100;

// EndTagName keeps at most this many name characters ("endtag over").
inline constexpr int kLongestEndTagName = 72;

struct TreeBuilder {
  TreeBuilder(TokenizerContext& tokens, char* tag_name_buffer)
      : Tokens(tokens), TagNameBuffer(tag_name_buffer) {}

  TokenizerContext& Tokens;
  // The name of the start tag read last, shared by every level (kTagNameBufferSize bytes).
  char* TagNameBuffer;

  // Depth of the element being built; the root is 0, and -1 after the root has returned.
  std::int32_t NestDepth = 0;
  // Entry d names the open element at depth d, for d below kOpenStackSize; entries above the
  // current depth are stale.
  std::array<const char*, kOpenStackSize> OpenStack{};
  // When not empty, every element returns until the one of this name, which empties it.
  char EndTagName[kLongestEndTagName + 2] = {};
  // Inside script, plaintext, xmp or listing: markup other than the own end tag is text.
  bool RawTextMode = false;
  // Inside pre or textarea: whitespace runs are kept as written.
  bool InPre = false;
  bool InTextarea = false;

  // Text read since the last markup; kept from one text to the next to avoid an allocation
  // per run.
  std::string Text;
  // The open elements, root first.
  struct Frame {
    HtmlNode* Node;
    ElementKind Kind;
    std::int32_t ChildIndex;
  };
  std::vector<Frame> Frames;

  // The kinds of the element names met so far, by the address of their stored copy (from
  // Tokens.Names): a name seen before is known without spelling it out again.
  struct KnownName {
    const char* Name;
    ElementKind Kind;
  };
  std::array<KnownName, 64> KnownNames{};
};

// Builds `root` and everything below it. `c` is the byte after the first tag's name, which is
// in the builder's TagNameBuffer. When that name is not html, the root is named "html" and
// the first tag becomes its first child. Resets the builder and BaseHref, counts links,
// images and controls into the tree, and reports nesting and end-tag problems in the status
// line. Returns 0 when the root ended by an end tag or at the end of input; otherwise the
// root was closed by a start tag, whose name is in TagNameBuffer, and the result is the byte
// after that name. Allocation failures show their message and throw ParseAbort.
int BuildElement(int c, TreeBuilder& builder, HtmlNode& root);

}  // namespace kestrel
