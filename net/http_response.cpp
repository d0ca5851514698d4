/*
 * Parses a response without touching a socket. HeaderCollector gathers reads until the header's
 * blank line, and ClassifyContent judges the gathered buffer. RepairMissingHeaderEnd picks a body
 * start when none was found, and the text helpers format progress for the status band.
 */
#include "net/http_response.h"

#include <cstdio>
#include <new>

#include "text/sjis.h"

namespace kestrel {

ContentKind ClassifyContent(std::string_view header) {
  const auto holds = [header](std::string_view pattern) {
    return FindNoCase(header, pattern) != std::string_view::npos;
  };
  // The text test comes before the image test, so a buffer that holds both counts as a Document.
  if (header.empty() || !holds("Content-Type: ") || holds("Content-Type: text")) {
    return ContentKind::Document;
  }
  if (holds("Content-Type: image")) return ContentKind::Image;
  if (holds("Content-Type: application/xml")) return ContentKind::Document;
  return ContentKind::Other;
}

HeaderCollector::Step HeaderCollector::Add(std::string_view read) {
  // Only reads that fit are appended, so header.size() never passes kMaxHeaderBytes; this
  // subtraction therefore never wraps, and comparing against it cannot overflow.
  if (read.size() > kMaxHeaderBytes - header.size()) return Step::Full;
  // The blank line may straddle two reads: look back three bytes, never further, so a long
  // header is not searched again from its start after every read.
  const std::size_t search_from = header.size() >= 3 ? header.size() - 3 : 0;
  try {
    header.append(read);
  } catch (const std::bad_alloc&) {
    return Step::Full;
  }
  const std::size_t end = header.find("\r\n\r\n", search_from);
  const std::size_t bare = header.find("\n\n", search_from);
  // npos is the largest value, so the earlier ending wins and a missing one never does. For
  // "A\n\nB\r\n\r\n", the bare ending at 1 wins and body_start is 3.
  if (bare < end) {
    body_start = bare + 2;
    bare_line_feeds = true;
    return Step::Ended;
  }
  if (end == std::string::npos) return Step::Waiting;
  body_start = end + 4;
  return Step::Ended;
}

HeaderRepair RepairMissingHeaderEnd(std::string_view received) {
  const std::size_t line_feeds = received.find("\n\n");
  // Bytes must follow the match: for "X\n\n" (length 3), 1 + 2 < 3 fails and the "\r\r" test runs.
  if (line_feeds != std::string_view::npos && line_feeds + 2 < received.size()) {
    return {"linefeed illeg", line_feeds + 2, false};
  }
  const std::size_t returns = received.find("\r\r");
  if (returns != std::string_view::npos && returns + 2 < received.size()) {
    return {"linefeed illeg 2", returns + 2, false};
  }
  return {"size zero", 0, true};
}

std::string ProgressText(std::int64_t seconds, std::int64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%lld %lld ", static_cast<long long>(seconds),
                static_cast<long long>(bytes));
  return text;
}

std::string SizeStageText(std::int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%7lld", static_cast<long long>(bytes));
  return text;
}

std::string TransferRateText(std::int64_t total_bytes, std::int64_t elapsed_ms) {
  // Clamping avoids dividing by zero. For example, 5000 bytes in 2000 ms give a rate of 2500,
  // shown as "5000 / 2.0 =   2.5 KB/sec".
  if (elapsed_ms <= 0) elapsed_ms = 1;
  const double rate = static_cast<double>(total_bytes) * 1000.0 / static_cast<double>(elapsed_ms);
  char text[128];
  const int used = std::snprintf(text, sizeof text, "%lld / %.1f = ",
                                 static_cast<long long>(total_bytes), elapsed_ms / 1000.0);
  // A negative snprintf result counts as nothing written, so the unit text starts at the buffer's
  // beginning.
  const std::size_t at = used > 0 ? static_cast<std::size_t>(used) : 0;
  if (rate < 1000.0) {
    std::snprintf(text + at, sizeof text - at, "%5.1f byte/sec", rate);
  } else if (rate < 1000000.0) {
    std::snprintf(text + at, sizeof text - at, "%5.1f KB/sec", rate / 1000.0);
  } else {
    std::snprintf(text + at, sizeof text - at, "%5.1f MB/sec", rate / 1000000.0);
  }
  return text;
}

}  // namespace kestrel
