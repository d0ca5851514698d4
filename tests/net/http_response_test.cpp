/*
 * Tests the handling of an HTTP answer. ClassifyContent sorts header text into document, image or
 * other, and HeaderCollector gathers reads until the blank line that ends the header, up to a size
 * limit. RepairMissingHeaderEnd picks a body start when no proper header end was found, and the
 * rate, progress and size texts must keep fixed shapes. EchoHeaderBytes is driven through a
 * HeaderEcho whose draw callback records column, row and text into a vector passed as its context,
 * so the cursor's progress across reads can be compared exactly. Fixture answers come from
 * kResponseFixtures through ReadFixture.
 */
#include "net/http_response.h"

#include <gtest/gtest.h>

#include "net/header_echo.h"
#include "response_fixtures.h"

namespace kestrel {
namespace {

using testing_net::kResponseFixtures;
using testing_net::ReadFixture;

// Each fixture must fit in kHeaderReadBytes, so ClassifyContent sees the whole answer just as it
// would see a single header read.
TEST(ClassifyContent, FixturesFitInOneHeaderBuffer) {
  for (const auto& fixture : kResponseFixtures) {
    SCOPED_TRACE(fixture.file);
    const std::string answer = ReadFixture(fixture.file);
    ASSERT_FALSE(answer.empty());
    ASSERT_LE(answer.size(), kHeaderReadBytes);  // so the header buffer is the whole answer
    EXPECT_EQ(ClassifyContent(answer), fixture.kind);
  }
}

// Empty text and a header without Content-Type both count as Document. The header name matches in
// lowercase and the value in mixed case. application/xml is a Document, but application/xhtml+xml
// is Other.
TEST(ClassifyContent, SearchesTheWholeBufferWithoutCase) {
  struct Case {
    std::string_view header;
    ContentKind kind;
  };
  for (const Case& classify : {
           Case{"", ContentKind::Document},
           Case{"HTTP/1.0 200 OK\r\n\r\n", ContentKind::Document},
           Case{"content-type: Image/PNG\r\n", ContentKind::Image},
           Case{"Content-Type: application/xml; charset=utf-8\r\n", ContentKind::Document},
           Case{"Content-Type: application/xhtml+xml\r\n", ContentKind::Other},
           // Without the space after the colon the line is not recognised at all.
           Case{"Content-Type:image/png\r\n", ContentKind::Document},
           // A text type anywhere wins over an image type.
           Case{"Content-Type: image/gif\r\n\r\nContent-Type: text\r\n", ContentKind::Document},
       }) {
    SCOPED_TRACE(testing::PrintToString(std::string(classify.header)));
    EXPECT_EQ(ClassifyContent(classify.header), classify.kind);
  }
}

// The blank line is found the same whether the answer comes byte by byte, in header-sized
// reads or whole, and wherever a read boundary cuts "\r\n\r\n" (or the "\n\n" of a server
// that ends its lines with bare line feeds).
TEST(HeaderCollector, FindsTheHeaderEndAcrossReads) {
  // Pairs each fixture with the blank line that ends its header.
  const std::pair<const char*, std::string_view> answers[] = {
      {"plain_text.http", "\r\n\r\n"}, {"bare_linefeeds.http", "\n\n"}};
  for (const auto& [fixture, blank_line] : answers) {
    const std::string answer = ReadFixture(fixture);
    // The expected body start is just past the first blank line of the answer.
    const std::size_t body_start = answer.find(blank_line) + blank_line.size();
    // Sizes 1 to 5 put read boundaries inside the blank line, while kHeaderReadBytes delivers the
    // header in one read.
    for (std::size_t read_size : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                  kHeaderReadBytes}) {
      SCOPED_TRACE(std::string(fixture) + " " + std::to_string(read_size));
      HeaderCollector collector;
      HeaderCollector::Step step = HeaderCollector::Step::Waiting;
      std::size_t fed = 0;
      // Feeding stops at the first step that is not Waiting, so fed counts the bytes up to and
      // including the read that found the end.
      while (step == HeaderCollector::Step::Waiting && fed < answer.size()) {
        const std::string_view read = std::string_view(answer).substr(fed, read_size);
        fed += read.size();
        step = collector.Add(read);
      }
      ASSERT_EQ(step, HeaderCollector::Step::Ended);
      EXPECT_EQ(collector.body_start, body_start);
      // body() must be exactly the bytes of that last read after body_start, with nothing more
      // read ahead.
      EXPECT_EQ(collector.header, answer.substr(0, fed));  // the ending read is kept whole
      EXPECT_EQ(collector.body(), answer.substr(body_start, fed - body_start));
      EXPECT_EQ(collector.bare_line_feeds, blank_line == "\n\n");
    }
  }
}

// Each Add offers kHeaderReadBytes of 'x' with no blank line. The collector must accept reads
// until it holds exactly kMaxHeaderBytes, then answer Full without storing any of the refused
// read.
TEST(HeaderCollector, RefusesToGrowPastItsLimit) {
  HeaderCollector collector;
  const std::string line(kHeaderReadBytes, 'x');
  std::size_t kept = 0;
  HeaderCollector::Step step = HeaderCollector::Step::Waiting;
  while ((step = collector.Add(line)) == HeaderCollector::Step::Waiting) kept += line.size();
  EXPECT_EQ(step, HeaderCollector::Step::Full);
  EXPECT_EQ(kept, kMaxHeaderBytes);
  EXPECT_EQ(collector.header.size(), kMaxHeaderBytes);
}

// "\n\n" is searched for first, then "\r\r"; if neither is followed by bytes, the whole answer is
// kept as a document. In "A\r\r\n\nB" the "\r\r" comes earlier, yet "\n\n" is still taken, leaving
// "B".
TEST(RepairMissingHeaderEnd, PrefersLineFeedsThenReturnsThenTheWhole) {
  struct Case {
    std::string_view received;
    std::string_view message;
    std::string_view stored;
    bool as_document;
  };
  for (const Case& repair : {
           Case{"A\n\nbody\n\nmore", "linefeed illeg", "body\n\nmore", false},
           Case{"A\r\rbody", "linefeed illeg 2", "body", false},
           // A blank line with nothing after it is no header end worth taking.
           Case{"A\n\n", "size zero", "A\n\n", true},
           Case{"A\n\nB\r\rC", "linefeed illeg", "B\r\rC", false},
           Case{"A\r\r\n\nB", "linefeed illeg", "B", false},
           Case{"HTTP/1.0 302 Found\r\nLocation: /x\r\n\r\n", "size zero",
                "HTTP/1.0 302 Found\r\nLocation: /x\r\n\r\n", true},
           Case{"no header at all", "size zero", "no header at all", true},
       }) {
    SCOPED_TRACE(testing::PrintToString(std::string(repair.received)));
    const HeaderRepair result = RepairMissingHeaderEnd(repair.received);
    EXPECT_EQ(result.message, repair.message);
    // body_start is checked through the suffix it leaves, so 0 means the whole answer is stored.
    EXPECT_EQ(repair.received.substr(result.body_start), repair.stored);
    EXPECT_EQ(result.as_document, repair.as_document);
  }
}

// Below 1000 bytes/s the rate shows as bytes, from 1000 as KB and from 1000000 as MB, in five
// columns with one decimal. Elapsed time shows as seconds with one decimal, so 1234 ms prints as
// 1.2. For 12345 bytes in 2500 ms the rate is 4938 bytes/s, shown as "  4.9 KB/sec". For 5 bytes
// in 0 ms the rate is 5000 bytes/s, hence 5.0 KB, though the time still shows as 0.0.
TEST(TransferRateText, PicksDecimalUnits) {
  struct Case {
    std::int64_t bytes;
    std::int64_t elapsed_ms;
    const char* text;
  };
  for (const Case& rate : {
           Case{500, 1000, "500 / 1.0 = 500.0 byte/sec"},
           Case{999, 1000, "999 / 1.0 = 999.0 byte/sec"},
           Case{1000, 1000, "1000 / 1.0 =   1.0 KB/sec"},
           Case{12345, 2500, "12345 / 2.5 =   4.9 KB/sec"},
           Case{5, 0, "5 / 0.0 =   5.0 KB/sec"},  // 0 ms counts as 1 ms
           Case{2000000, 1000, "2000000 / 1.0 =   2.0 MB/sec"},
           Case{0, 1234, "0 / 1.2 =   0.0 byte/sec"},
       }) {
    EXPECT_EQ(TransferRateText(rate.bytes, rate.elapsed_ms), rate.text);
  }
}

TEST(ProgressTexts, HaveTheirFixedShapes) {
  // SizeStageText right-aligns in seven columns, and longer numbers are printed whole rather than
  // cut.
  EXPECT_EQ(ProgressText(3, 1024), "3 1024 ");
  EXPECT_EQ(SizeStageText(42), "     42");
  EXPECT_EQ(SizeStageText(123456789), "123456789");
}

// Trace: "HTTP/1.0 200\r" is drawn at row 0 with its CR kept, and "Serv" is drawn at 0,1, leaving
// the cursor at column 4. The next read continues at 4,1, and the lone "\r" fills row 2. In the
// third read the first LF ends row 3, the second leaves row 4 empty and undrawn, and "end" lands
// at 0,5, so the column ends at 3.
TEST(EchoHeaderBytes, ContinuesRowsAcrossReads) {
  std::vector<std::string> drawn;
  // The lambda captures nothing, so the vector travels through the context pointer.
  const HeaderEcho echo{&drawn, [](void* context, int column, int row, std::string_view text) {
                          static_cast<std::vector<std::string>*>(context)->push_back(
                              std::to_string(column) + "," + std::to_string(row) + " " +
                              std::string(text));
                        }};
  EchoCursor cursor;
  EchoHeaderBytes(echo, cursor, "HTTP/1.0 200\r\nServ");
  EchoHeaderBytes(echo, cursor, "er: x\r\n\r\nbo");
  EchoHeaderBytes(echo, cursor, "\n\nend");
  EXPECT_EQ(drawn, (std::vector<std::string>{"0,0 HTTP/1.0 200\r", "0,1 Serv", "4,1 er: x\r",
                                             "0,2 \r", "0,3 bo", "0,5 end"}));
  EXPECT_EQ(cursor.column, 3);
  EXPECT_EQ(cursor.row, 5);
}

}  // namespace
}  // namespace kestrel
