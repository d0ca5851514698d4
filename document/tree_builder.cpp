#include "document/tree_builder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "document/char_class.h"
#include "document/entities.h"
#include "document/parse_abort.h"
#include "feedback/feedback.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

enum class Step {
  Start,    // the element `starting` begins: name, attributes, content set-up
  Content,  // the content loop of the innermost open element
  Child,    // the start tag in TagNameBuffer opens a child of the innermost element
  Return,   // the innermost element ends with `result`
  Done,     // the root has ended
};

bool EndTagPending(const TreeBuilder& builder) { return builder.EndTagName[0] != '\0'; }

void ClearEndTag(TreeBuilder& builder) { builder.EndTagName[0] = '\0'; }

void SetEndTag(TreeBuilder& builder, const char* name) {
  const std::size_t length =
      std::min(std::strlen(name), static_cast<std::size_t>(sizeof builder.EndTagName - 1));
  std::memcpy(builder.EndTagName, name, length);
  builder.EndTagName[length] = '\0';
}

std::size_t NameLength(const char* name) {
  std::size_t length = 0;
  while (name[length] != '\0') ++length;  // a tag name: a few bytes
  return length;
}

char* CopyName(TokenizerContext& tokens, const char* name) {
  try {
    return tokens.Names.Intern(tokens.Tree.Storage, name, NameLength(name));
  } catch (const std::bad_alloc&) {
    AbortParse("mem error 9");
  }
}

// Among the ancestors that OpenStack still holds (entries 0 to min(NestDepth, 100) - 1).
bool IsOpen(const TreeBuilder& builder, const char* name) {
  const std::int32_t count = std::min(builder.NestDepth, kOpenStackSize);
  for (std::int32_t depth = 0; depth < count; ++depth) {
    if (NamesEqual(builder.OpenStack[depth], name)) return true;
  }
  return false;
}

// Among OpenStack entries 0 to min(NestDepth, 99): the ancestors and the element itself.
bool IsOpenOrCurrent(const TreeBuilder& builder, const char* name) {
  const std::int32_t last = std::min(builder.NestDepth, kOpenStackSize - 1);
  for (std::int32_t depth = 0; depth <= last; ++depth) {
    if (NamesEqual(builder.OpenStack[depth], name)) return true;
  }
  return false;
}

TreeBuilder::KnownName& KnownNameOf(TreeBuilder& builder, const char* stored) {
  const auto address = reinterpret_cast<std::uintptr_t>(stored);
  return builder.KnownNames[(address ^ (address >> 6)) & (builder.KnownNames.size() - 1)];
}

// The kind of the start tag just read into TagNameBuffer, `length` bytes, and its stored copy
// when the name has one already (else null, and StartElement stores it).
ElementKind KindOfPendingTag(TreeBuilder& builder, int length, char*& stored) {
  const char* name = builder.TagNameBuffer;
  stored = builder.Tokens.Names.Find(name, static_cast<std::size_t>(length));
  if (stored == nullptr) return KindOfElement(name);
  TreeBuilder::KnownName& known = KnownNameOf(builder, stored);
  if (known.Name != stored) known = {stored, KindOfElement(name)};
  return known.Kind;
}

// Appends one byte of text. Outside pre and textarea a whitespace byte that follows one
// already in the buffer is dropped: a run keeps its first byte, whichever whitespace it is.
inline void AppendByte(TreeBuilder& builder, int c) {
  std::string& text = builder.Text;
  if (IsWhitespace(c) && !text.empty() && IsWhitespace(static_cast<unsigned char>(text.back())) &&
      !builder.InPre && !builder.InTextarea) {
    return;
  }
  text.push_back(static_cast<char>(c));
}

void AppendText(TreeBuilder& builder, int c) {
  try {
    AppendByte(builder, c);
  } catch (const std::bad_alloc&) {
    AbortParse("error");
  }
}

// Reads content text up to the next "<" or the end of input, which it returns. Bytes that can
// neither collapse nor start markup are taken a run at a time.
int ReadText(TreeBuilder& builder) {
  CharReader& reader = builder.Tokens.Reader;
  try {
    for (;;) {
      const int c = reader.Next();
      if (c == 0 || c == '<') return c;
      AppendByte(builder, c);
      builder.Text.append(reader.TakeRun(kTextRunStops));
    }
  } catch (const std::bad_alloc&) {
    AbortParse("error");
  }
}

// Text that is one run of the current line, ended there by a "<", with no character
// reference in it, goes straight from the line into the tree: a word between two tags needs
// no copy in Text. Returns true, with the "<" read, when it did; otherwise whatever it read
// is in Text, and ReadText goes on from there.
bool StoreTextRun(TreeBuilder& builder) {
  CharReader& reader = builder.Tokens.Reader;
  const int first = reader.Peek();
  // The end of the line, markup or whitespace: exactly where a run of text stops.
  if (kTextRunStops[static_cast<unsigned char>(first)]) return false;
  std::string_view run = reader.TakeRun(kPlainTextRunStops);
  if (reader.Peek() != '<') {
    // A character reference: the rest of the run follows it in the line, and all of it is
    // Text's.
    if (reader.Peek() == '&') {
      run = {run.data(), run.size() + reader.TakeRun(kTextRunStops).size()};
    }
    try {
      builder.Text.append(run);
    } catch (const std::bad_alloc&) {
      AbortParse("error");
    }
    return false;
  }
  reader.Next();
  TreeBuilder::Frame& frame = builder.Frames.back();
  TreeStorage& storage = builder.Tokens.Tree.Storage;
  HtmlNode* node = AddChild(storage, *frame.Node, frame.ChildIndex);
  ++frame.ChildIndex;
  try {
    node->NodeChildren = StorageCopyString(storage, run.data(), run.size());
  } catch (const std::bad_alloc&) {
    AbortParse("error");
  }
  node->NodeCount = static_cast<std::int32_t>(run.size());
  return true;
}

// Appends the collected text, if any, as a text node of the innermost element. `c` is the
// byte that ended the text; when it starts an end tag, a LF just before it is dropped.
void FlushText(TreeBuilder& builder, int c) {
  std::string& text = builder.Text;
  if (text.empty()) return;
  CharReader& reader = builder.Tokens.Reader;
  if (c == '<' && text.back() == '\n') {
    const int look = reader.Next();
    if (look == '/') text.pop_back();
    if (look != 0) reader.Unread(1);
  }
  if (!text.empty()) {
    TreeBuilder::Frame& frame = builder.Frames.back();
    TreeStorage& storage = builder.Tokens.Tree.Storage;
    HtmlNode* node = AddChild(storage, *frame.Node, frame.ChildIndex);
    ++frame.ChildIndex;
    // Character references are replaced as the text is stored: nothing reads it before.
    text.resize(DecodeEntities(text.data(), text.size()));
    try {
      node->NodeChildren = StorageCopyString(storage, text.data(), text.size());
    } catch (const std::bad_alloc&) {
      AbortParse("error");
    }
    node->NodeCount = static_cast<std::int32_t>(text.size());
  }
  text.clear();
}

void RecordEmptyElement(TreeBuilder& builder, ElementKind kind, const HtmlNode& node) {
  PageTree& tree = builder.Tokens.Tree;
  switch (kind) {
    case ElementKind::Img:
      ++tree.ImageCount;
      break;
    case ElementKind::Input:
      ++tree.ControlCount;
      break;
    case ElementKind::Area:
    case ElementKind::Frame:
    case ElementKind::Meta:
      ++tree.LinkCount;
      break;
    case ElementKind::Base: {
      bool has_href = false;
      const char* href = AttributeValue(node, "href", &has_href);
      if (has_href) tree.BaseHref = href;
      break;
    }
    default:
      break;
  }
}

bool ClosesParagraph(ElementKind next) {
  switch (next) {
    case ElementKind::P:
    case ElementKind::Heading:
    case ElementKind::Blockquote:
    case ElementKind::Address:
    case ElementKind::Pre:
    case ElementKind::Hr:
    case ElementKind::Ol:
    case ElementKind::Ul:
    case ElementKind::Dl:
    case ElementKind::Dd:
    case ElementKind::Form:
    case ElementKind::Div:
    case ElementKind::Center:
    case ElementKind::Table:
    case ElementKind::Dir:
    case ElementKind::Menu:
      return true;
    default:
      return false;
  }
}

bool IsDefinitionPart(ElementKind kind) {
  return kind == ElementKind::Dt || kind == ElementKind::Dd;
}

// The closing rules for the start tag `next` (in TagNameBuffer) met in the content of
// `current`: true when `current` must close, possibly with EndTagName set to close more.
bool ClosesCurrent(TreeBuilder& builder, ElementKind current, ElementKind next) {
  if (current == ElementKind::Heading && next == ElementKind::Heading) return true;
  if (current == ElementKind::P && ClosesParagraph(next)) return true;
  if (current == next &&
      (current == ElementKind::Li || current == ElementKind::Option || current == ElementKind::Tr ||
       current == ElementKind::Td || current == ElementKind::Th)) {
    return true;
  }
  if (IsDefinitionPart(current) && IsDefinitionPart(next)) return true;
  if ((current == ElementKind::Td || current == ElementKind::Th) && next == ElementKind::Tr) {
    // A new row closes the cell and, when there is one, the open row.
    if (IsOpen(builder, "tr")) SetEndTag(builder, builder.TagNameBuffer);
    else ClearEndTag(builder);
    return true;
  }
  if (current == ElementKind::P && next == ElementKind::Li) {
    if (IsOpen(builder, "li")) SetEndTag(builder, builder.TagNameBuffer);
    else ClearEndTag(builder);
    return true;
  }
  if (current == ElementKind::P && next == ElementKind::Dt) {
    // The paragraph's parent closes too; past the OpenStack it is taken to be a dd.
    if (builder.NestDepth > kOpenStackSize) SetEndTag(builder, "dd");
    else SetEndTag(builder, builder.OpenStack[builder.NestDepth - 1]);
    return true;
  }
  if (next == ElementKind::A) {
    ++builder.Tokens.Tree.LinkCount;
    if (current == ElementKind::A) return true;
    if (IsOpen(builder, "a")) {
      SetEndTag(builder, "a");
      return true;
    }
    return false;
  }
  return false;
}

void ReportNesting(std::int32_t depth) {
  if (depth == 100) ShowStatus("tag nest over 100");
  if (depth == 200) ShowStatus("tag nest over 200");
}

void ReportUnmatchedEndTag(const char* name) {
  static const std::string suffix = SjisFromUtf8("に対応する開始タグが無い");
  std::string message = "</";
  message += name;
  message += '>';
  message += suffix;
  ShowStatus(message);
}

// Where the build stands between two steps.
struct Cursor {
  int c;                     // the byte the last step stopped at
  int result;                // what the element being closed returns to its parent
  HtmlNode* starting;        // the element that Step::Start begins
  ElementKind pending_kind;  // the kind of the start tag in TagNameBuffer, worked out once
  char* pending_name;        // its stored copy when it had one already, else null
};

void ResetBuilder(TreeBuilder& builder) {
  ClearEndTag(builder);
  builder.NestDepth = 0;
  builder.RawTextMode = false;
  builder.InPre = false;
  builder.InTextarea = false;
  builder.Tokens.Tree.BaseHref = nullptr;
  builder.Text.clear();
  builder.Frames.clear();
  builder.KnownNames.fill({});
}

// The innermost element ends with `result`.
Step Close(Cursor& cursor, int result) {
  cursor.result = result;
  return Step::Return;
}

// The element `cursor.starting` begins: its name and attributes, then its content set-up.
Step StartElement(TreeBuilder& builder, Cursor& cursor) {
  CharReader& reader = builder.Tokens.Reader;
  PageTree& tree = builder.Tokens.Tree;
  HtmlNode& node = *cursor.starting;
  const ElementKind kind = cursor.pending_kind;
  ReportNesting(builder.NestDepth);
  if (cursor.pending_name != nullptr) {
    node.NodeName = cursor.pending_name;
  } else {
    node.NodeName = CopyName(builder.Tokens, builder.TagNameBuffer);
    KnownNameOf(builder, node.NodeName) = {node.NodeName, kind};
  }
  if (builder.NestDepth < kOpenStackSize) builder.OpenStack[builder.NestDepth] = node.NodeName;
  if (kind == ElementKind::Pre) builder.InPre = true;
  if (kind == ElementKind::Textarea) builder.InTextarea = true;
  builder.Frames.push_back({&node, kind, 0});

  // Most start tags have no attributes: their ">" needs no call.
  const int after_name = SkipWhitespace(cursor.c, reader);
  const StartTagEnd tag_end = after_name == '>' ? StartTagEnd::Open
                                                : ReadAttributes(after_name, node, builder.Tokens);
  if (IsEmptyElement(kind)) {
    RecordEmptyElement(builder, kind, node);
    return Close(cursor, 0);
  }
  // Documentation generators put an empty anchor, <a id="x"/>, before every section.
  // Left open it would hold what follows, and the first link further on would close
  // everything up to it (a table with its rows).
  if (kind == ElementKind::A && tag_end == StartTagEnd::SelfClosed) return Close(cursor, 0);
  builder.RawTextMode = IsRawTextElement(kind);
  if (HasReservedControlEntry(kind)) {
    ++tree.ControlCount;
    ReserveControlEntry(tree.Storage, node);
    builder.Frames.back().ChildIndex = 1;
  }
  // One LF directly after a start tag is not text.
  cursor.c = reader.Next();
  if (cursor.c == 0) return Close(cursor, 0);
  if (cursor.c != '\n') reader.Unread(1);
  return Step::Content;
}

// Reads the name of an end tag into EndTagName, the "/" already read. Only name characters
// are kept. Returns how many bytes were read from the "/" on, so that giving the end tag back
// as raw text never rewinds to the "<" itself (which would read the same tag forever).
std::int32_t ReadEndTagName(TreeBuilder& builder, Cursor& cursor, int& length) {
  CharReader& reader = builder.Tokens.Reader;
  length = 0;
  std::int32_t consumed = 1;
  int c;
  for (;;) {
    c = reader.Next();
    if (c == '>' || c == '<' || c == 0) break;
    ++consumed;
    if (IsNameCharacter(c)) {
      builder.EndTagName[length++] = static_cast<char>(c);
      if (length == kLongestEndTagName) {
        ShowStatus("endtag over");
        break;
      }
    }
  }
  builder.EndTagName[length] = '\0';
  if (c == '>') ++consumed;
  if (c == '<') reader.Unread(1);
  cursor.c = c;
  return consumed;
}

// An end tag in the content of the innermost element: it closes that element, the elements up
// to the named one, or nothing (raw text, or no open element of that name).
Step EndTag(TreeBuilder& builder, Cursor& cursor) {
  int length = 0;
  const std::int32_t consumed = ReadEndTagName(builder, cursor, length);
  const TreeBuilder::Frame& frame = builder.Frames.back();
  if (length == 0) {
    builder.RawTextMode = false;  // a bare end tag closes the current element
    return Close(cursor, 0);
  }
  if (NamesEqual(builder.EndTagName, frame.Node->NodeName)) {
    ClearEndTag(builder);
    builder.RawTextMode = false;
    return Close(cursor, 0);
  }
  if (builder.RawTextMode) {
    ClearEndTag(builder);
    builder.Tokens.Reader.Unread(std::min<std::int32_t>(length + 2, consumed));
    AppendText(builder, '<');
    return Step::Content;
  }
  // EndTagName stays set: the ancestors close up to the named one.
  if (IsOpenOrCurrent(builder, builder.EndTagName)) return Close(cursor, 0);
  ReportUnmatchedEndTag(builder.EndTagName);
  ClearEndTag(builder);
  return Step::Content;
}

// The content loop of the innermost element: text up to the next markup, then what that
// markup does.
Step ReadContent(TreeBuilder& builder, Cursor& cursor) {
  CharReader& reader = builder.Tokens.Reader;
  int c = '<';
  if (!builder.Text.empty() || !StoreTextRun(builder)) {
    c = ReadText(builder);
    FlushText(builder, c);
  }
  if (c == 0) return Close(cursor, 0);
  c = SkipWhitespace(reader.Next(), reader);
  cursor.c = c;
  if (c == 0) return Close(cursor, 0);
  if (c == '/') return EndTag(builder, cursor);
  if (builder.RawTextMode || !IsLetter(c)) {
    reader.Unread(1);
    AppendText(builder, '<');
    return Step::Content;
  }

  int name_length = 0;
  c = ReadTagName(c, reader, builder.TagNameBuffer, &name_length);
  cursor.c = c;
  cursor.pending_kind = KindOfPendingTag(builder, name_length, cursor.pending_name);
  const ElementKind current = builder.Frames.back().Kind;
  if (ClosesCurrent(builder, current, cursor.pending_kind) ||
      (builder.NestDepth >= kMaxNestDepth && !IsEmptyElement(cursor.pending_kind))) {
    return Close(cursor, c);
  }
  return Step::Child;
}

// The start tag in TagNameBuffer opens a child of the innermost element.
Step OpenChild(TreeBuilder& builder, Cursor& cursor) {
  TreeBuilder::Frame& parent = builder.Frames.back();
  cursor.starting = AddChild(builder.Tokens.Tree.Storage, *parent.Node, parent.ChildIndex);
  ++parent.ChildIndex;
  ++builder.NestDepth;
  return Step::Start;
}

// The innermost element ends with cursor.result; the root's end ends the build (Step::Done).
Step EndElement(TreeBuilder& builder, Cursor& cursor) {
  const TreeBuilder::Frame done = builder.Frames.back();
  builder.Frames.pop_back();
  if (done.Kind == ElementKind::Pre) builder.InPre = false;
  if (done.Kind == ElementKind::Textarea) builder.InTextarea = false;
  --builder.NestDepth;
  if (builder.Frames.empty()) return Step::Done;

  cursor.c = cursor.result;
  // The child was closed by a start tag it may not contain: that tag opens here.
  if (cursor.c != 0 && !EndTagPending(builder)) return Step::Child;
  if (!EndTagPending(builder)) return Step::Content;
  if (NamesEqual(builder.EndTagName, builder.Frames.back().Node->NodeName)) {
    ClearEndTag(builder);
  }
  return Close(cursor, cursor.result);  // this element closes too
}

}  // namespace

int BuildElement(int c, TreeBuilder& builder, HtmlNode& root) {
  ResetBuilder(builder);
  Cursor cursor{c, 0, &root, KindOfElement(builder.TagNameBuffer), nullptr};
  Step step = Step::Start;
  if (!NamesEqual(builder.TagNameBuffer, "html")) {
    // A document that does not start with html gets a root of that name, and its first tag
    // becomes the root's first child.
    root.NodeName = CopyName(builder.Tokens, "html");
    builder.OpenStack[0] = root.NodeName;
    builder.Frames.push_back({&root, ElementKind::Html, 0});
    step = Step::Child;
  }
  for (;;) {
    switch (step) {
      case Step::Start:
        step = StartElement(builder, cursor);
        break;
      case Step::Content:
        step = ReadContent(builder, cursor);
        break;
      case Step::Child:
        step = OpenChild(builder, cursor);
        break;
      case Step::Return:
        step = EndElement(builder, cursor);
        break;
      case Step::Done:
        return cursor.result;
    }
  }
}

}  // namespace kestrel
