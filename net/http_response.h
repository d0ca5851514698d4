// Reading an HTTP/1.0 response from bytes: where the header ends, what kind of content it
// announces, how an answer without a proper header end is repaired, and the progress texts.
// Nothing here touches a socket or a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// The class of a response, kept by the program until the next fetch.
enum class ContentKind : std::int32_t { Document = 0, Image = 1, Other = 2 };

// How much one read may take: small pieces for the header, so that its echo keeps up, and
// larger ones for the body.
inline constexpr std::size_t kHeaderReadBytes = 128;
inline constexpr std::size_t kBodyReadBytes = 8000;

// The most the header buffer holds. Until its blank line the whole answer stays in memory (an
// answer with bare line feeds is repaired only when the connection ends), so a server that
// never sends the blank line must not grow it without end. Real headers are a few kilobytes.
inline constexpr std::size_t kMaxHeaderBytes = 1 << 20;

// Classifies a response by its header buffer (which may hold the first body bytes too): a
// Document when the buffer is empty, has no "Content-Type: " or has "Content-Type: text";
// otherwise an Image for "Content-Type: image", a Document for
// "Content-Type: application/xml", else Other. The searches ignore ASCII case and cover the
// whole buffer, not only the Content-Type line.
ContentKind ClassifyContent(std::string_view header);

// The header buffer of a fetch: everything received up to and including the read in which the
// header ended.
struct HeaderCollector {
  enum class Step { Waiting, Ended, Full };

  // Appends one read and looks for the blank line where the header ends: "\r\n\r\n", or
  // "\n\n" from a server that ends its lines with bare line feeds (so that its body, too,
  // goes to the file as it arrives instead of piling up here). Ended: body_start is set and
  // body() holds what followed it. Full: the buffer would pass kMaxHeaderBytes or memory is
  // short; the read was not kept.
  Step Add(std::string_view read);
  std::string_view body() const { return std::string_view(header).substr(body_start); }

  std::string header;
  std::size_t body_start = std::string::npos;
  bool bare_line_feeds = false;  // the header ended with "\n\n"
};

// What to store when the body came out empty, so the header end was probably never found.
struct HeaderRepair {
  std::string_view message;  // "linefeed illeg", "linefeed illeg 2" or "size zero"
  std::size_t body_start = 0;
  bool as_document = false;  // "size zero" stores the whole answer as a document
};

// For the text received: after the first "\n\n" when bytes follow it ("linefeed illeg"), else
// after the first "\r\r" when bytes follow it ("linefeed illeg 2"), else the whole text as a
// document ("size zero": a redirect without a body shows its own header, Location line and
// all).
HeaderRepair RepairMissingHeaderEnd(std::string_view received);

// The status band's progress text "%ld %ld ": whole seconds since the start and bytes so far.
std::string ProgressText(std::int64_t seconds, std::int64_t bytes);

// The file-size stage tag "%7ld".
std::string SizeStageText(std::int64_t bytes);

// The transfer-rate text: "%ld / %.1f = " with the total bytes and the elapsed seconds, then
// the rate as "%5.1f byte/sec", "%5.1f KB/sec" or "%5.1f MB/sec" (decimal units). An elapsed
// time of 0 ms counts as 1 ms.
std::string TransferRateText(std::int64_t total_bytes, std::int64_t elapsed_ms);

}  // namespace kestrel
