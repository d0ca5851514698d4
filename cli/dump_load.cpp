#include "cli/dump_load.h"

#include <utility>

#include "document/pipeline.h"
#include "document/read_txt.h"

namespace kestrel {

namespace {

enum class Keep { Printed, Everything };

// The tree serves the page and tree views, the counts of --info and the forms of --submit;
// the source and SGML views show lines only.
bool NeedsTree(const DumpOptions& options) {
  return options.view == DumpView::Page || options.view == DumpView::Tree || options.info ||
         options.submit > 0;
}

std::unique_ptr<Document> Load(const DumpOptions& options, Keep keep) {
  auto doc = MakeDocument();
  doc->CommentMode = options.keep_comments ? 1 : 0;
  doc->SizeLimitKB = options.size_limit_kb;
  std::unique_ptr<char[]> buffer;
  std::size_t read = 0;
  if (!ReadTxtBytes(*doc, options.address, buffer, read)) return nullptr;

  const bool html_view = options.view == DumpView::Page || options.view == DumpView::Tree;
  PipelineChoices choices;
  choices.code = options.code;
  // Every view here shows converted lines or what comes after them.
  choices.keep_raw_lines = keep == Keep::Everything;
  choices.parse = NeedsTree(options);
  // A search looks at the converted lines whatever the view; a page that no view here shows
  // as lines may let them go.
  choices.release_page_lines = keep == Keep::Printed && html_view && options.find.empty();
  if (RunPipeline(*doc, std::move(buffer), read, choices) == PipelineEnd::LinesLostWithoutTree) {
    // Not a page after all: the view is the source lines, which were let go.
    return Load(options, Keep::Everything);
  }
  return doc;
}

}  // namespace

std::unique_ptr<Document> LoadForDump(const DumpOptions& options) {
  return Load(options, Keep::Printed);
}

}  // namespace kestrel
