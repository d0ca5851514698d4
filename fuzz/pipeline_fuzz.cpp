// The whole document pipeline on arbitrary bytes: read from memory, convert, remove SGML,
// parse and decode, then the menu paths that run it again (another character code, the other
// comment mode). One Document lives across inputs, as in the program, so every stage also
// meets the leftovers of the previous page.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "document/convert.h"
#include "document/document.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"

namespace {

constexpr kestrel::CharCode kChoices[] = {kestrel::CharCode::Auto, kestrel::CharCode::Sjis,
                                          kestrel::CharCode::Jis, kestrel::CharCode::Euc,
                                          kestrel::CharCode::Utf8};

kestrel::Document& Doc() {
  static kestrel::Document* doc = kestrel::MakeDocument().release();
  return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 200000) return 0;
  kestrel::Document& doc = Doc();
  const std::uint8_t control = data[0];
  doc.CommentMode = control & 1;
  doc.PlatformVersion = (control & 2) ? 0x400 : 0x35F;

  const std::size_t length = size - 1;
  auto buffer = std::make_unique<char[]>(length + 1);
  std::memcpy(buffer.get(), data + 1, length);
  kestrel::ReadTxtFromBuffer(doc, std::move(buffer), length);

  doc.CharCodeChoice = kChoices[(control >> 2) % 5];
  kestrel::Convert(doc);
  doc.CommentMode ^= 1;
  kestrel::SgmlDel(doc);
  return 0;
}
