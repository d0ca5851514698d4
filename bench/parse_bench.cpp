// Speed and memory of the back of the document pipeline: a page of about 5 MB of Shift_JIS,
// within the 65535 lines of the store, from SgmlLines to the decoded element tree (Parse),
// and the whole pipeline from the file's bytes to the tree for the memory it holds at its
// end, where every stage's output is alive at once. Rates are bytes of the page per second.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_pages.h"
#include "document/html_node.h"
#include "document/parse.h"
#include "document/pipeline.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"
#include "text/utf8.h"

namespace {

using kestrel::bench::kPhrases;

constexpr std::size_t kPageSize = 5 << 20;

class PageWriter {
 public:
  PageWriter() {
    for (const char* phrase : kPhrases) phrases_.push_back(kestrel::SjisFromUtf8(phrase));
  }
  const std::string& Phrase() { return phrases_[Next(phrases_.size())]; }
  std::size_t Next(std::size_t range) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 16) % range;
  }

 private:
  std::vector<std::string> phrases_;
  unsigned state_ = 12345;
};

// An ordinary page: paragraphs with character references, lists of links, tables and
// preformatted blocks, in lines of 80 to 160 bytes, so that 5 MB fits the 65535 lines.
std::string MakeOrdinaryPage(std::size_t size) {
  PageWriter writer;
  std::string page =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n<html>\n<head>\n"
      "<title>" + kestrel::SjisFromUtf8("速さの試験") + "</title>\n</head>\n<body>\n";
  const std::string yen = kestrel::SjisFromUtf8("円");
  int block = 0;
  while (page.size() < size) {
    switch (++block % 4) {
      case 0:
        for (int i = 0; i < 3; ++i) {
          page += "<p class=\"text\">" + writer.Phrase() + writer.Phrase() + writer.Phrase() +
                  " &amp; " + writer.Phrase() + "&#12354;&copy;\n" + writer.Phrase() +
                  writer.Phrase() + writer.Phrase() + writer.Phrase() + "\n" + writer.Phrase() +
                  "<b>" + writer.Phrase() + "</b>" + writer.Phrase() + writer.Phrase() + "</p>\n";
        }
        break;
      case 1:
        page += "<h2>" + writer.Phrase() + "</h2>\n<ul>\n";
        for (int i = 0; i < 6; ++i) {
          page += "<li><a href=\"/archive/page" + std::to_string(block * 10 + i) +
                  ".html?a=1&amp;b=2\">" + writer.Phrase() + writer.Phrase() + "</a> " +
                  writer.Phrase() + writer.Phrase() + "\n";
        }
        page += "</ul>\n";
        break;
      case 2:
        page += "<table border=1 cellpadding=2>\n";
        for (int row = 0; row < 4; ++row) {
          page += "<tr><td>" + std::to_string(row) + "<td>" + writer.Phrase() + writer.Phrase() +
                  "<td align=right>" + std::to_string(writer.Next(100000)) + "&nbsp;" + yen +
                  "<td>" + writer.Phrase() + "\n";
        }
        page += "</table>\n";
        break;
      default:
        page += "<pre>\n";
        for (int i = 0; i < 4; ++i) {
          page += "    " + writer.Phrase() + writer.Phrase() + "  &lt;tag&gt;  " +
                  writer.Phrase() + writer.Phrase() + "\n";
        }
        page += "</pre>\n<p><img src=\"/images/picture.gif\" alt=\"x\"> " + writer.Phrase() +
                "<br>\n";
        break;
    }
  }
  page += "</body>\n</html>\n";
  return page;
}

// The worst case for the tree: a node every few bytes (short inline elements with one letter
// of text each).
std::string MakeTagDensePage(std::size_t size) {
  std::string page = "<html><body>\n";
  std::string line;
  for (int i = 0; i < 10; ++i) line += "<i>x</i><b>y</b>";
  line += "\n";
  while (page.size() < size) page += line;
  return page + "</body></html>\n";
}

const std::string& PageOf(int kind) {
  static const std::string ordinary = MakeOrdinaryPage(kPageSize);
  static const std::string dense = MakeTagDensePage(kPageSize);
  return kind == 0 ? ordinary : dense;
}

// The front of the pipeline, up to SgmlLines.
void ReadPage(kestrel::Document& doc, const std::string& page) {
  auto buffer = std::make_unique<char[]>(page.size() + 1);
  std::memcpy(buffer.get(), page.data(), page.size());
  kestrel::PipelineChoices choices;
  choices.parse = false;
  kestrel::RunPipeline(doc, std::move(buffer), page.size(), choices);
}

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

long long CountNodes(const kestrel::HtmlNode* root) {
  long long count = 0;
  std::vector<const kestrel::HtmlNode*> stack{root};
  while (!stack.empty()) {
    const kestrel::HtmlNode* node = stack.back();
    stack.pop_back();
    ++count;
    if (kestrel::HtmlNode** children = kestrel::ChildrenOf(*node)) {
      for (int i = kestrel::FirstChildIndex(*node); children[i] != nullptr; ++i) {
        stack.push_back(children[i]);
      }
    }
  }
  return count;
}

// SgmlLines -> decoded tree, releasing the previous tree each time as a new parse does.
void BM_Parse(benchmark::State& state, int page_kind) {
  const std::string& page = PageOf(page_kind);
  auto doc = kestrel::MakeDocument();
  ReadPage(*doc, page);
  for (auto _ : state) {
    kestrel::Parse(*doc);
    benchmark::DoNotOptimize(doc->Tree.TreeRoot);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(page.size()));
  state.counters["bytes"] = static_cast<double>(page.size());
  state.counters["lines"] = doc->Lines.LineCount;
  state.counters["nodes"] = static_cast<double>(CountNodes(doc->Tree.TreeRoot));
  state.counters["tree_per_byte"] =
      static_cast<double>(doc->Tree.Storage.BytesReserved) / static_cast<double>(page.size());
}
BENCHMARK_CAPTURE(BM_Parse, OrdinaryPage, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse, TagDensePage, 1)->Unit(benchmark::kMillisecond);

// The file's bytes -> decoded tree. heap_per_byte is the heap the pipeline holds at its end
// (file buffer, converted and SGML-removed lines, tree and tables, all alive together) per
// byte of the page. Timed by the clock on the wall: the conversion and SGML removal run on a
// second thread.
void BM_WholePipeline(benchmark::State& state, int page_kind) {
  const std::string& page = PageOf(page_kind);
  double heap_per_byte = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = kestrel::MakeDocument();
    const std::size_t before = HeapInUse();
    state.ResumeTiming();
    // As the browser reads a file: the whole pipeline, every stage's lines kept.
    auto buffer = std::make_unique<char[]>(page.size() + 1);
    std::memcpy(buffer.get(), page.data(), page.size());
    kestrel::ReadTxtFromBuffer(*doc, std::move(buffer), page.size());
    state.PauseTiming();
    heap_per_byte = static_cast<double>(HeapInUse() - before) / static_cast<double>(page.size());
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(page.size()));
  state.counters["heap_per_byte"] = heap_per_byte;
}
BENCHMARK_CAPTURE(BM_WholePipeline, OrdinaryPage, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WholePipeline, TagDensePage, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
