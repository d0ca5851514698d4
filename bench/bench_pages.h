// The pages the benchmarks lay out and parse, made the same way in every program so that
// their figures can be set side by side. All text is UTF-8; the programs convert it.
#pragma once

#include <string>

namespace kestrel::bench {

// Ordinary Japanese phrases for the running text.
inline constexpr const char* kPhrases[] = {
    "吾輩は猫である。", "名前はまだ無い。", "どこで生れたかとんと見当がつかぬ。",
    "何でも薄暗いじめじめした所で", "ニャーニャー泣いていた事だけは記憶している。",
    "東京都千代田区の天気は晴れ、", "気温は二十度です。", "カタカナとひらがなと漢字、",
    "「引用符」と『二重の引用符』", "検索結果の一覧を表示します。",
};

// A page of the kind portal sites are made of, of exactly `lines` lines: every line a table
// row of short cells, each with a link or a bold run, about ten nodes a line.
inline std::string MakeTablePage(int lines) {
  std::string page = "<html><head><title>表の多いページ</title></head>\n<body><table>\n";
  for (int line = 2; line < lines - 1; ++line) {
    page += "<tr><td><a href=\"n" + std::to_string(line) + ".htm\">記事</a><td><b>速報</b><td>" +
            std::to_string(line) + "<td><font color=red>新</font>\n";
  }
  return page + "</table></body></html>\n";
}

// Running text of exactly `lines` lines of about 80 bytes in Shift_JIS: paragraphs, links in
// lists, a table now and then, bold and italic runs, images.
inline std::string MakeTextPage(int lines) {
  std::string page =
      "<html><head><title>速さの試験</title></head>\n<body>\n<h1>速さの試験</h1>\n";
  unsigned state = 12345;
  auto next = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  };
  for (int line = 4; line < lines - 1; ++line) {
    switch (line % 16) {
      case 0:
        page += "<ul><li><a href=\"page" + std::to_string(line) + ".html\">" +
                kPhrases[next(10)] + "</a>";
        break;
      case 1:
        page += "<li><a href=\"p" + std::to_string(line) + ".htm\">" + kPhrases[next(10)] +
                "</a></ul>";
        break;
      case 5:
        page += "<table><tr><td>" + std::string(kPhrases[next(10)]) + "<td>" +
                std::to_string(line) + "</table>";
        break;
      case 9:
        page += "<p><img src=\"/img/pic" + std::to_string(line) + ".gif\"><b>" +
                kPhrases[next(10)] + "</b>";
        break;
      default:
        page += std::string(kPhrases[next(10)]) + "<i>" + kPhrases[next(10)] + "</i>" +
                kPhrases[next(10)];
        break;
    }
    page += "\n";
  }
  return page + "</body></html>\n";
}

}  // namespace kestrel::bench
