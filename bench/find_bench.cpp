// Speed of one F3 on a 5 MB Japanese page: FindNext from the top to a word on one of the last
// lines (byte for byte and folded), and WrapPosition of that match, which walks every line
// above it. The window does both for each press.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/find_text.h"
#include "text/utf8.h"

namespace {

const char* const kPhrases[] = {
    "吾輩は猫である。", "名前はまだ無い。", "どこで生れたかとんと見当がつかぬ。",
    "<a href=\"p1.html\">何でも薄暗いじめじめした所で</a>", "東京都千代田区の天気は晴れ、",
    "<b>気温は二十度です。</b>", "カタカナとひらがなと漢字、", "検索結果の一覧を表示します。",
};

kestrel::LineText Owned(const std::string& text) {
  kestrel::LineText owned(new char[text.size() + 1]);
  std::memcpy(owned.get(), text.c_str(), text.size() + 1);
  return owned;
}

// 65535 converted lines of about 76 bytes of Shift_JIS each; the word looked for stands only
// on the tenth line from the end.
std::unique_ptr<kestrel::Document> MakePage() {
  auto doc = kestrel::MakeDocument();
  std::string phrases[8];
  for (int i = 0; i < 8; ++i) phrases[i] = kestrel::SjisFromUtf8(kPhrases[i]);
  for (int line = 0; line < kestrel::kMaxLines; ++line) {
    std::string text;
    for (int i = line % 8; text.size() < 70; i = (i + 3) % 8) text += phrases[i];
    if (line == kestrel::kMaxLines - 10) text += kestrel::SjisFromUtf8("目印の言葉 Marker");
    doc->Lines.ConvLines[static_cast<std::size_t>(line)] = Owned(text + "\n");
  }
  doc->Lines.LineCount = kestrel::kMaxLines;
  return doc;
}

const kestrel::Document& Page() {
  static const std::unique_ptr<kestrel::Document> page = MakePage();
  return *page;
}

void FindNearTheEnd(benchmark::State& state, const std::string& word,
                    kestrel::FoldCase fold_case) {
  const auto& table = Page().Lines.ConvLines;
  for (auto _ : state) {
    kestrel::SearchPosition position;
    const auto match = kestrel::FindNext(table, kestrel::kMaxLines, word, fold_case, position);
    if (!match) state.SkipWithError("the word was not found");
    benchmark::DoNotOptimize(match);
  }
}

void BM_FindNextExact(benchmark::State& state) {
  FindNearTheEnd(state, kestrel::SjisFromUtf8("目印の言葉"), kestrel::FoldCase::Off);
}
BENCHMARK(BM_FindNextExact)->Unit(benchmark::kMillisecond);

void BM_FindNextFolded(benchmark::State& state) {
  FindNearTheEnd(state, "MARKER", kestrel::FoldCase::On);
}
BENCHMARK(BM_FindNextFolded)->Unit(benchmark::kMillisecond);

void BM_WrapPositionNearTheEnd(benchmark::State& state) {
  const auto& table = Page().Lines.ConvLines;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kestrel::WrapPosition(table, kestrel::kMaxLines, kestrel::kMaxLines - 10, 70, 120));
  }
}
BENCHMARK(BM_WrapPositionNearTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
