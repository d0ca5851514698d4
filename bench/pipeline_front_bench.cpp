// Speed of the front of the document pipeline: cutting a page of 5 MB (as Shift_JIS) into
// lines, converting every line to Shift_JIS (AUTO: each line detected by itself) and removing
// declarations, for the same page in Shift_JIS, EUC-JP, UTF-8 and ISO-2022-JP. Rates are
// bytes of each code's own form per second. BM_PipelineWhole runs the whole pipeline on the
// same pages as the browser does after reading a file (ReadTxtFromBuffer: every stage's lines
// kept, and the tree): bytes to decoded tree.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_pages.h"
#include "document/pipeline.h"
#include "document/read_txt.h"

namespace {

using kestrel::bench::kPhrases;

// Plain JIS X 0208 text, so that every code can carry it.
// Bytes the UTF-8 text takes in Shift_JIS: ASCII stays one byte, these Japanese characters
// (three bytes each in UTF-8) become two.
std::size_t ShiftJisSize(const std::string& utf8) {
  std::size_t size = 0;
  for (const char byte : utf8) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) size += 1;
    else if ((value & 0xC0) != 0x80) size += 2;
  }
  return size;
}

// An HTML page in UTF-8 whose Shift_JIS form takes about `size` bytes, in lines of roughly
// 110 bytes, so that it stays within the 65535 lines of the store.
std::string MakePageUtf8(std::size_t size) {
  std::string page =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n<html>\n<head>\n"
      "<title>速さの試験</title>\n</head>\n<body>\n";
  std::size_t sjis_size = ShiftJisSize(page);
  unsigned state = 12345;
  auto next = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  };
  int line = 0;
  while (sjis_size < size) {
    ++line;
    std::string text;
    if (line % 20 == 0) {
      text = "<!-- 区切り " + std::to_string(line) + " -->\n";
    } else if (line % 7 == 0) {
      text = "<li><a href=\"page" + std::to_string(line) + ".html\">" + kPhrases[next(10)] +
             kPhrases[next(10)] + "</a>\n";
    } else {
      text = "<p class=\"text\">";
      for (int i = 0; i < 4; ++i) text += kPhrases[next(10)];
      text += "</p>\n";
    }
    sjis_size += ShiftJisSize(text);
    page += text;
  }
  page += "</body>\n</html>\n";
  return page;
}

std::string Recode(const std::string& text, const char* to) {
  iconv_t descriptor = iconv_open(to, "UTF-8");
  if (descriptor == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(to);
  std::string output(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* out = output.data();
  std::size_t out_left = output.size();
  // A final call with no input lets a stateful code (ISO-2022-JP) return to ASCII.
  if (iconv(descriptor, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) ||
      iconv(descriptor, nullptr, nullptr, &out, &out_left) == static_cast<std::size_t>(-1)) {
    throw std::runtime_error(std::string("iconv to ") + to);
  }
  iconv_close(descriptor);
  output.resize(output.size() - out_left);
  return output;
}

const std::string& PageIn(const char* code) {
  static const std::string utf8 = MakePageUtf8(5 << 20);
  static const std::string sjis = Recode(utf8, "CP932");
  static const std::string euc = Recode(utf8, "EUC-JP");
  static const std::string jis = Recode(utf8, "ISO-2022-JP");
  if (std::strcmp(code, "UTF-8") == 0) return utf8;
  if (std::strcmp(code, "EUC-JP") == 0) return euc;
  if (std::strcmp(code, "ISO-2022-JP") == 0) return jis;
  return sjis;
}

// A fresh copy of `page`, as a read hands its buffer to the pipeline (which keeps it).
std::unique_ptr<char[]> BufferOf(const std::string& page) {
  auto buffer = std::make_unique<char[]>(page.size() + 1);
  std::memcpy(buffer.get(), page.data(), page.size());
  return buffer;
}

enum class Stages { Front, Whole, WholeOnOneThread };

// The front stages up to the lines after SGML removal, as a view of lines runs them, or the
// whole pipeline to the tree, as the browser reads a page (ReadTxtFromBuffer), which runs the
// conversion and SGML removal on a second thread; for comparison, also with every stage on
// the caller's thread.
void RunStages(benchmark::State& state, const char* code, Stages stages) {
  const std::string& page = PageIn(code);
  auto doc = kestrel::MakeDocument();
  for (auto _ : state) {
    state.PauseTiming();
    auto buffer = BufferOf(page);
    state.ResumeTiming();
    if (stages == Stages::Whole) {
      kestrel::ReadTxtFromBuffer(*doc, std::move(buffer), page.size());
      benchmark::DoNotOptimize(doc->Tree.TreeRoot);
    } else if (stages == Stages::WholeOnOneThread) {
      kestrel::PipelineChoices choices;
      choices.overlap_from_bytes = std::numeric_limits<std::size_t>::max();
      kestrel::RunPipeline(*doc, std::move(buffer), page.size(), choices);
      benchmark::DoNotOptimize(doc->Tree.TreeRoot);
    } else {
      kestrel::PipelineChoices choices;
      choices.parse = false;
      kestrel::RunPipeline(*doc, std::move(buffer), page.size(), choices);
      benchmark::DoNotOptimize(doc->Lines.SgmlLines[doc->Lines.LineCount - 1].get());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(page.size()));
  state.counters["lines"] = doc->Lines.LineCount;
  if (stages == Stages::Front) state.counters["bytes"] = static_cast<double>(page.size());
  state.counters["detected"] = doc->DetectedCode;
}

// Each way of running the stages, in each of the four codes: BM_PipelineFront/ShiftJis and so
// on. The whole pipeline is timed on the wall clock, which is what the second thread saves.
const bool kRegistered = [] {
  const struct {
    const char* name;
    Stages stages;
    bool wall_clock;
  } runs[] = {
      {"BM_PipelineFront", Stages::Front, false},
      {"BM_PipelineWhole", Stages::Whole, true},
      {"BM_PipelineWholeOnOneThread", Stages::WholeOnOneThread, true},
  };
  const struct {
    const char* name;
    const char* code;
  } codes[] = {{"ShiftJis", "Shift_JIS"},
                {"EucJp", "EUC-JP"},
                {"Utf8", "UTF-8"},
                {"Iso2022Jp", "ISO-2022-JP"}};
  for (const auto& run : runs) {
    for (const auto& code : codes) {
      const Stages stages = run.stages;
      const char* page_code = code.code;
      auto* benchmark = benchmark::RegisterBenchmark(
          (std::string(run.name) + "/" + code.name).c_str(),
          [stages, page_code](benchmark::State& state) { RunStages(state, page_code, stages); });
      benchmark->Unit(benchmark::kMillisecond);
      if (run.wall_clock) benchmark->UseRealTime();
    }
  }
  return true;
}();

}  // namespace
