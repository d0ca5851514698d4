// Speed of the Shift_JIS helpers on a megabyte of mixed text.
#include <benchmark/benchmark.h>

#include <string>

#include "text/cp932.h"
#include "text/sjis.h"

namespace {

// Appends whole copies of the piece until the text reaches `size`, so it can run past `size` by
// less than one piece.
std::string MixedText(std::size_t size) {
  const std::string piece = "Kestrel \x88\x9F\x83\x41\x82\xA0 text, ";
  std::string text;
  while (text.size() < size) text += piece;
  return text;
}

void BM_FindNoCaseMiss(benchmark::State& state) {
  const std::string text = MixedText(1 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(kestrel::FindNoCase(text, "kestrel \x88\xA0"));
  // The rate counts the whole megabyte of text once per search.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_FindNoCaseMiss);

void BM_Cp932RoundTrip(benchmark::State& state) {
  const std::string text = MixedText(1 << 20);
  for (auto _ : state) {
    // Both directions are timed together, since the UTF-16 result goes straight back to CP932, so
    // the rate covers the two conversions.
    benchmark::DoNotOptimize(kestrel::Utf16ToCp932(kestrel::Cp932ToUtf16(text)));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_Cp932RoundTrip);

}  // namespace
