#include "document/tokenizer.h"

#include <cstdio>
#include <new>
#include <string>

#include "document/char_class.h"
#include "document/entities.h"
#include "document/parse_abort.h"
#include "document/parse_messages.h"
#include "feedback/feedback.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// Lengths above which names and values are reported (they are stored whole all the same).
constexpr std::size_t kLongestAttributeName = 72;
constexpr std::size_t kLongestUnquotedValue = 72;
constexpr std::size_t kLongQuotedValue = 1024;
constexpr std::size_t kLongestQuotedValue = 65535;

// The status messages, converted to Shift_JIS once.
void ReportLongName() {
  static const std::string text = SjisFromUtf8("属性名が72文字を超えた");
  ShowStatus(text);
}
void ReportLongUnquotedValue() {
  static const std::string text = SjisFromUtf8("属性値が72文字を超えた");
  ShowStatus(text);
}
void ReportLongQuotedValue() {
  static const std::string text = SjisFromUtf8("属性値が1024文字を超えた");
  ShowStatus(text);
}
void ReportOverlongQuotedValue() {
  static const std::string text = SjisFromUtf8("属性値が65535文字を超えた");
  ShowStatus(text);
}

// Appends `c` and every byte after it while they belong to the class, taking whole runs of a
// line at a time; returns the first byte that does not belong. `stops` is the complement of
// the class (and NUL).
template <typename InClass>
int CollectRun(int c, CharReader& reader, std::string& out, const ByteSet& stops,
               InClass in_class) {
  try {
    while (in_class(c)) {
      out.push_back(static_cast<char>(c));
      out.append(reader.TakeRun(stops));
      c = reader.Next();
    }
  } catch (const std::bad_alloc&) {
    AbortParse("attrib error");
  }
  return c;
}

char* Store(TreeStorage& storage, const std::string& text) {
  try {
    return StorageCopyString(storage, text.data(), text.size());
  } catch (const std::bad_alloc&) {
    AbortParse("attrib error");
  }
}

char* StoreName(TokenizerContext& context, std::string_view name) {
  try {
    return context.Names.Intern(context.Tree.Storage, name.data(), name.size());
  } catch (const std::bad_alloc&) {
    AbortParse("attrib error");
  }
}

// An attribute value is stored with its character references replaced: nothing reads it
// before that, and the tree needs no second walk to decode it.
char* StoreValue(TreeStorage& storage, std::string& value) {
  value.resize(DecodeEntities(value.data(), value.size()));
  return Store(storage, value);
}

// The quote that ends a value, and "&", which may start a character reference.
constexpr ByteSet kDoubleQuotedPlainStops =
    char_class_detail::MakeByteSet([](int byte) { return byte == '"' || byte == '&'; });
constexpr ByteSet kSingleQuotedPlainStops =
    char_class_detail::MakeByteSet([](int byte) { return byte == '\'' || byte == '&'; });

void ReportQuotedValueLength(std::size_t length) {
  if (length > kLongestQuotedValue) {
    ReportOverlongQuotedValue();
  } else if (length > kLongQuotedValue) {
    ReportLongQuotedValue();
  }
}

// Reads a value that opened with the quote `quote`, up to the same quote or the end of
// input; returns the byte after the closing quote.
int ReadQuotedValue(int quote, HtmlNode& node, TokenizerContext& context) {
  CharReader& reader = context.Reader;
  std::string& value = context.Scratch;
  // Most values end on the line they start on and hold no character reference: such a value
  // is stored from the line itself. Only one that Scratch holds without growing, so that
  // memory runs out where it did when every value went through Scratch.
  const std::string_view plain =
      reader.TakeRun(quote == '"' ? kDoubleQuotedPlainStops : kSingleQuotedPlainStops);
  if (reader.Peek() == quote && plain.size() <= value.capacity()) {
    ReportQuotedValueLength(plain.size());
    char* stored = nullptr;
    try {
      stored = StorageCopyString(context.Tree.Storage, plain.data(), plain.size());
    } catch (const std::bad_alloc&) {
      AbortParse("attrib error");
    }
    node.AttrValues[AttributeCountOf(node) - 1] = stored;
    reader.Next();  // the closing quote
    return reader.Next();
  }
  value.clear();
  try {
    value.append(plain);
  } catch (const std::bad_alloc&) {
    AbortParse("attrib error");
  }
  CollectRun(reader.Next(), reader, value,
             quote == '"' ? kDoubleQuotedRunStops : kSingleQuotedRunStops,
             [quote](int byte) { return byte != quote && byte != 0; });
  ReportQuotedValueLength(value.size());
  node.AttrValues[AttributeCountOf(node) - 1] = StoreValue(context.Tree.Storage, value);
  return reader.Next();
}

// Reads an unquoted value starting with `c`, whatever that byte is; returns the first byte
// after it.
int ReadUnquotedValue(int c, HtmlNode& node, TokenizerContext& context) {
  std::string& value = context.Scratch;
  value.clear();
  if (c != 0) {
    try {
      value.push_back(static_cast<char>(c));
    } catch (const std::bad_alloc&) {
      AbortParse("attrib error");
    }
  }
  c = CollectRun(context.Reader.Next(), context.Reader, value, kUnquotedRunStops,
                 [](int byte) { return IsUnquotedValueCharacter(byte); });
  if (value.size() > kLongestUnquotedValue) ReportLongUnquotedValue();
  node.AttrValues[AttributeCountOf(node) - 1] = StoreValue(context.Tree.Storage, value);
  return c;
}

// Whether `name` (name characters only) is `lower`, a name in lower case, in any case.
bool NameIs(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(lower[i])) {
      return false;
    }
  }
  return true;
}

bool CountsAsLink(std::string_view name) { return NameIs(name, "cite") || NameIs(name, "longdesc"); }

// Reads an attribute name starting with `c` (none when `c` is no name character); returns it
// and sets `c` to the byte after it. A name that ends on its line is taken from the line
// itself, when Scratch would have held it without growing (memory runs out where it did when
// every name went through Scratch); any other is collected in Scratch.
std::string_view ReadAttributeName(int& c, TokenizerContext& context) {
  CharReader& reader = context.Reader;
  std::string& name = context.Scratch;
  name.clear();
  if (IsNameCharacter(c)) {
    const std::string_view run = reader.TakeRunFrom(c, kNameRunStops);
    if (!run.empty()) {
      if (reader.Peek() != 0 && run.size() <= name.capacity()) {
        c = reader.Next();
        return run;
      }
      // Collected as CollectRun would have: the first byte, then the rest of the run.
      try {
        name.push_back(run[0]);
        name.append(run.substr(1));
      } catch (const std::bad_alloc&) {
        AbortParse("attrib error");
      }
      c = reader.Next();
    }
  }
  c = CollectRun(c, reader, name, kNameRunStops, [](int byte) { return IsNameCharacter(byte); });
  return name;
}

}  // namespace

void ReportLongTagName() { ShowParseMessage("tagsize over"); }

StartTagEnd ReadAttributes(int c, HtmlNode& node, TokenizerContext& context) {
  CharReader& reader = context.Reader;
  for (;;) {
    if (c == '/') {
      int before = c;
      while (c != '>' && c != 0) {
        before = c;
        c = reader.Next();
      }
      return c == '>' && before == '/' ? StartTagEnd::SelfClosed : StartTagEnd::Open;
    }
    if (c == '>' || c == 0) return StartTagEnd::Open;
    if (c == '<') {
      reader.Unread(1);
      return StartTagEnd::Open;
    }

    const std::string_view name = ReadAttributeName(c, context);
    if (name.size() > kLongestAttributeName) ReportLongName();
    if (CountsAsLink(name)) ++context.Tree.LinkCount;
    AddAttribute(context.Tree.Storage, node, StoreName(context, name));

    c = SkipWhitespace(c, reader);
    if (c == '>' || c == 0) return StartTagEnd::Open;
    if (c == '<') {
      reader.Unread(1);
      return StartTagEnd::Open;
    }

    if (c == '=' || c == '"' || c == '\'') {
      if (c == '=') c = SkipWhitespace(reader.Next(), reader);
      if (c == '"' || c == '\'') {
        c = ReadQuotedValue(c, node, context);
      } else {
        c = ReadUnquotedValue(c, node, context);
      }
    } else if (!IsNameCharacter(c)) {
      char message[64];
      std::snprintf(message, sizeof message, "attribute parse error %d",
                    static_cast<int>(reader.LineIndex()));
      ShowStatus(message);
      reader.Unread(1);
      return StartTagEnd::Open;
    }
    c = SkipWhitespace(c, reader);
  }
}

}  // namespace kestrel
