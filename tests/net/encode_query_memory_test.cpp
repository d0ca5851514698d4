// EncodeQuery when memory runs out. This program replaces the global operator new
// (tests/failing_allocations.h) so that a test can make every allocation from a given size on
// fail; it is a program of its own so that no other test runs under that allocator.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "feedback/feedback_recorder.h"
#include "net/encode_query.h"
#include "tests/failing_allocations.h"

namespace kestrel {
namespace {

using memory_testing::FailingAllocations;

constexpr std::size_t kValueBytes = 1 << 20;

struct FailureCase {
  const char* name;
  QueryCode code;
  char byte;  // the value is kValueBytes of it
  // Allocations from this many value lengths on fail; the small ones of the recorder and the
  // test itself go on working.
  double failing_at;
};

// Every case is short of room for a text the value really needs: "-" percent-encodes to three
// bytes, the katakana 0xB1 to two bytes of EUC-JP (then six encoded) or three of UTF-8 (then
// nine) from two bytes of UTF-16.
TEST(EncodeQueryMemory, NoRoomForTheConvertedOrEncodedTextIsAnEncodeError) {
  const FailureCase cases[] = {
      {"Shift_JIS: the encoded text", QueryCode::Sjis, '-', 2.0},
      {"EUC-JP: the converted text", QueryCode::Euc, '\xB1', 1.5},
      {"EUC-JP: the encoded text", QueryCode::Euc, '\xB1', 3.0},
      {"ISO-2022-JP: the converted or the encoded text", QueryCode::Jis, '\xB1', 2.0},
      {"UTF-8: the UTF-8 text after the UTF-16 units", QueryCode::Utf8, '\xB1', 2.5},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string value(kValueBytes, test.byte);
    FeedbackRecorder recorder;
    std::optional<std::string> encoded;
    {
      const FailingAllocations failing(static_cast<std::size_t>(test.failing_at * kValueBytes));
      encoded = EncodeQuery(value.c_str(), test.code);
    }
    EXPECT_FALSE(encoded.has_value());
    EXPECT_EQ(recorder.lines(),
              (std::vector<std::string>{"code label: " + std::string(QueryCodeLabel(test.code)),
                                        "box: Kestrel: encode error"}));
  }
}

// Without its UTF-16 units a value cannot be sent in UTF-8 at all; the program ends.
TEST(EncodeQueryMemory, NoRoomForTheUtf16UnitsEndsTheProgram) {
  const std::string value(kValueBytes, 'a');
  FeedbackRecorder recorder;
  try {
    const FailingAllocations failing(kValueBytes * 3 / 2);
    EncodeQuery(value.c_str(), QueryCode::Utf8);
    ADD_FAILURE() << "EncodeQuery returned";
  } catch (const FatalExitCalled& exit) {
    EXPECT_EQ(exit.exit_code, 1);
  }
  EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"code label: UTF8",
                                                        "box: Kestrel: convert error", "exit: 1"}));
}

// The same values go through with room enough, so the failures above come from the limit.
TEST(EncodeQueryMemory, TheSameValuesEncodeWithRoomEnough) {
  const struct {
    QueryCode code;
    std::size_t encoded_bytes;
  } cases[] = {
      {QueryCode::Sjis, 3 * kValueBytes},
      {QueryCode::Euc, 6 * kValueBytes},
      // "%1B%28I", the katakana as the digit "1", "%1B%28B".
      {QueryCode::Jis, kValueBytes + 14},
      {QueryCode::Utf8, 9 * kValueBytes},
  };
  const std::string value(kValueBytes, '\xB1');
  for (const auto& test : cases) {
    SCOPED_TRACE(QueryCodeLabel(test.code));
    const std::optional<std::string> encoded = EncodeQuery(value.c_str(), test.code);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(encoded->size(), test.encoded_bytes);
  }
}

}  // namespace
}  // namespace kestrel
