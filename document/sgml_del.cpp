#include "document/sgml_del.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "document/parse.h"
#include "feedback/feedback.h"

namespace kestrel {

std::string_view SgmlStateName(SgmlState state) {
  switch (state) {
#define KESTREL_SGML_STATE_NAME(name) \
  case SgmlState::name:               \
    return #name;
    KESTREL_SGML_STATES(KESTREL_SGML_STATE_NAME)
#undef KESTREL_SGML_STATE_NAME
  }
  return "?";
}

namespace {

// The "<" of the first "<!" in the `length` bytes at `from`, or null. Found by its "!", which
// running text seldom holds, so a line without a declaration costs one memchr.
const unsigned char* FindDeclarationOpen(const unsigned char* from, std::size_t length) {
  if (length < 2) return nullptr;
  const unsigned char* const end = from + length;
  const unsigned char* look = from + 1;
  while (const void* bang = std::memchr(look, '!', static_cast<std::size_t>(end - look))) {
    const auto* found = static_cast<const unsigned char*>(bang);
    if (found[-1] == '<') return found - 1;
    look = found + 1;
  }
  return nullptr;
}

// Only the bytes of the same line are looked at; at the line's end the "next byte" is its NUL,
// so a "<" ending one line and a "!" starting the next do not open a declaration.
std::size_t RemoveAllDeclarations(const unsigned char* line, std::size_t length, char* output,
                                  SgmlState& state) {
  std::size_t kept = 0;
  std::size_t at = 0;
  while (at < length) {
    if (state == SgmlState::Text) {
      // Text runs to the next "<!": copied as one span, since most of a page is text. Removal
      // in place moves nothing until the first declaration.
      const unsigned char* open = FindDeclarationOpen(line + at, length - at);
      const std::size_t span =
          open != nullptr ? static_cast<std::size_t>(open - (line + at)) : length - at;
      if (output != nullptr && output + kept != reinterpret_cast<const char*>(line + at)) {
        std::memmove(output + kept, line + at, span);
      }
      kept += span;
      at += span;
      if (open == nullptr) break;
      state = SgmlState::Declaration;
      at += 2;
      continue;
    }
    const unsigned char byte = line[at];
    if (byte == '-' && line[at + 1] == '-') {
      state = state == SgmlState::Comment ? SgmlState::Declaration : SgmlState::Comment;
      at += 2;
      continue;
    }
    if (state == SgmlState::Declaration && byte == '>') state = SgmlState::Text;
    ++at;
  }
  return kept;
}

std::size_t RemoveDocumentTypes(const unsigned char* line, char* output, SgmlState& state) {
  std::size_t kept = 0;
  std::size_t at = 0;
  while (true) {
    const unsigned char byte = line[at];
    if (byte == 0) break;
    if (byte == '<' && line[at + 1] == '!' && (line[at + 2] == 'D' || line[at + 2] == 'd')) {
      state = SgmlState::Declaration;
      at += 3;
      continue;
    }
    if (state != SgmlState::Text) {
      if (byte == '>') state = SgmlState::Text;
      ++at;
      continue;
    }
    if (output != nullptr) output[kept] = static_cast<char>(byte);
    ++kept;
    ++at;
  }
  return kept;
}

}  // namespace

std::size_t RemoveDeclarations(const char* line, char* output, SgmlState& state,
                               std::int32_t comment_mode) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line);
  // The kept-comments mode has no comment state; a pass never switches modes halfway.
  if (comment_mode != 0 && state == SgmlState::Comment) state = SgmlState::Declaration;
  const std::size_t kept = comment_mode == 0
                               ? RemoveAllDeclarations(bytes, std::strlen(line), output, state)
                               : RemoveDocumentTypes(bytes, output, state);
  if (output != nullptr) output[kept] = '\0';
  return kept;
}

DeclarationRemover::DeclarationRemover(Document& doc, SgmlSource source)
    : lines_(doc.Lines), source_(source), comment_mode_(doc.CommentMode) {}

void DeclarationRemover::Remove(std::int32_t i) { RemoveLine(i); }

void DeclarationRemover::RemoveAll(std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) RemoveLine(i);
}

// Kept inline in both callers: a call a line costs a few percent of a pass.
[[gnu::always_inline]] inline void DeclarationRemover::RemoveLine(std::int32_t i) {
  if (source_ == SgmlSource::TakeConverted) {
    LineText entry = std::move(lines_.ConvLines[i]);
    if (entry == nullptr) entry.reset(new (std::nothrow) char[1]{});
    if (entry != nullptr) {
      RemoveDeclarations(entry.get(), entry.get(), state_, comment_mode_);
    } else {
      RemoveDeclarations("", nullptr, state_, comment_mode_);
    }
    lines_.SgmlLines[i] = std::move(entry);
    return;
  }
  lines_.SgmlLines[i].reset();
  const char* converted = lines_.ConvLines[i] != nullptr ? lines_.ConvLines[i].get() : "";
  const std::size_t length = std::strlen(converted);
  char* entry = nullptr;
  if (comment_mode_ == 0 && state_ == SgmlState::Text &&
      FindDeclarationOpen(reinterpret_cast<const unsigned char*>(converted), length) == nullptr) {
    // Most lines hold no declaration: their entry is a plain copy, made in one step.
    entry = new (std::nothrow) char[length + 1];
    if (entry != nullptr) std::memcpy(entry, converted, length + 1);
  } else {
    // Removal runs into a scratch buffer kept for the pass, so each entry is allocated once
    // at its final size.
    if (scratch_capacity_ < length + 1) {
      const std::size_t grown = length + 1 + (length + 1) / 2;
      scratch_.reset(new (std::nothrow) char[grown]);
      scratch_capacity_ = scratch_ ? grown : 0;
    }
    if (scratch_ != nullptr) {
      const std::size_t kept = RemoveDeclarations(converted, scratch_.get(), state_, comment_mode_);
      entry = new (std::nothrow) char[kept + 1];
      if (entry != nullptr) std::memcpy(entry, scratch_.get(), kept + 1);
    } else {
      RemoveDeclarations(converted, nullptr, state_, comment_mode_);
    }
  }
  // The parser reads every line below LineCount; a line that could not be kept is empty
  // rather than absent.
  if (entry == nullptr) entry = new (std::nothrow) char[1]{};
  lines_.SgmlLines[i].reset(entry);
}

void SgmlDelPass(Document& doc, SgmlSource source) {
  ShowStage("SgmlDel");
  DeclarationRemover remover(doc, source);
  remover.RemoveAll(std::min(doc.Lines.LineCount, kMaxLines));
}

void SgmlDel(Document& doc) {
  SgmlDelPass(doc);
  if (doc.Lines.LineCount > 0) Parse(doc);
}

}  // namespace kestrel
