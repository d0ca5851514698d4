// The response side of the HTTP client over arbitrary bytes: the input is cut into reads of the
// sizes the client uses, collected into the header buffer until its blank line, classified,
// and repaired as an answer without a body would be. The header buffer must never pass its
// limit and every body offset must lie inside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/http_response.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the read size, so that the blank line falls across reads in every way.
  const std::size_t read_size = data[0] % kestrel::kHeaderReadBytes + 1;
  std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);

  kestrel::HeaderCollector collector;
  kestrel::HeaderCollector::Step step = kestrel::HeaderCollector::Step::Waiting;
  while (!answer.empty() && step == kestrel::HeaderCollector::Step::Waiting) {
    const std::string_view read = answer.substr(0, read_size);
    answer.remove_prefix(read.size());
    step = collector.Add(read);
    Check(collector.header.size() <= kestrel::kMaxHeaderBytes);
  }
  if (step == kestrel::HeaderCollector::Step::Ended) {
    // The header ends at the first blank line, "\r\n\r\n" or a bare "\n\n", whichever comes
    // first.
    const std::size_t crlf = collector.header.find("\r\n\r\n");
    const std::size_t lf = collector.header.find("\n\n");
    Check(collector.body_start <= collector.header.size());
    if (collector.bare_line_feeds) {
      Check(lf != std::string_view::npos && lf < crlf && lf + 2 == collector.body_start);
    } else {
      Check(crlf != std::string_view::npos && !(lf < crlf) && crlf + 4 == collector.body_start);
    }
  }
  kestrel::ClassifyContent(collector.header);
  const kestrel::HeaderRepair repair = kestrel::RepairMissingHeaderEnd(collector.header);
  Check(repair.body_start <= collector.header.size());
  Check(repair.as_document == (repair.body_start == 0));
  return 0;
}
