#include "cli/dump_find.h"

#include <cstdio>

#include "document/find_text.h"
#include "text/utf8.h"

namespace kestrel {

std::string FindLines(const Document& doc, const DumpOptions& options) {
  const LineStore& lines = doc.Lines;
  const auto& table = ViewLines(lines, ViewModeOf(options));
  const std::string pattern = SjisFromUtf8(options.find);
  const FoldCase fold = options.fold_case ? FoldCase::On : FoldCase::Off;
  std::string found;
  SearchPosition position;
  // Each search starts behind the last match; the end of the document ends the list, as
  // "見つかりません" ends the window's round.
  while (const std::optional<TextMatch> match =
             FindNext(table, lines.LineCount, pattern, fold, position)) {
    long long row = match->line;
    long long column = static_cast<long long>(match->offset);
    if (options.wrap) {
      const WrappedPlace place =
          WrapPosition(table, lines.LineCount, match->line, match->offset, options.width);
      row = place.row;
      column = place.column;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%d:%zu %lld:%lld\n", match->line, match->offset, row,
                  column);
    found += line;
  }
  return found;
}

}  // namespace kestrel
