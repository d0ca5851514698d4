// Command-line options of kestrel-dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/view_mode.h"

namespace kestrel {

// page: the laid-out HTML view (the tree listing with wrapping off); tree: the element-tree
// listing; source and sgml: the converted lines and the lines after SGML removal.
enum class DumpView { Page, Tree, Source, Sgml };
enum class OutputCode { Utf8, Sjis };

// The widest window kestrel-dump lays a page out for, in cells.
inline constexpr std::int32_t kMaxDumpWidth = 10000;
// The longest pause before and after receiving an http answer, in seconds.
inline constexpr std::int32_t kMaxDumpWaitSeconds = 60;
// The longest wait for a silent server that can be asked for, in seconds (a day).
inline constexpr std::int32_t kMaxDumpTimeoutSeconds = 86400;

// What the form options do to a page's controls before a button is pressed.
enum class FormEditKind {
  Set,      // --set NAME=TEXT: the text of every text field, password field and text area
  Check,    // --check NAME=VALUE: a check box or radio button
  Uncheck,  // --uncheck NAME=VALUE
  Select,   // --select NAME=ITEM: an item of a list
};

struct FormEdit {
  FormEditKind kind = FormEditKind::Set;
  std::string name;   // before the first "=", as typed (UTF-8)
  std::string value;  // after it
};

// The option that asks for `kind`, "--set" and the rest.
const char* FormEditOption(FormEditKind kind);

struct DumpOptions {
  DumpView view = DumpView::Page;
  ViewMode mode = ViewMode::Html40;  // the HTML level of the page and tree views
  std::int32_t width = 80;  // text cells per line
  std::int32_t tab = 4;     // tab width: 8, 4, 2 or 1
  bool wrap = true;
  bool links = false;       // list the link table after the page
  bool images = false;      // list the image table after the page
  // Find: the text to search (UTF-8, as typed), and whether case is folded. Not empty: the
  // matches are printed instead of the page.
  std::string find;
  bool fold_case = false;
  bool ansi = false;        // SGR sequences for the attributes and colours
  bool monochrome = false;
  bool no_bold = false;
  bool no_underline = false;
  bool no_quote_colour = false;
  CharCode code = CharCode::Auto;
  bool keep_comments = false;
  std::int32_t size_limit_kb = 0;
  OutputCode out = OutputCode::Utf8;
  bool info = false;
  bool stages = false;
  bool request = false;           // http: the request bytes on stderr, as sent
  std::int32_t wait_seconds = 0;  // http: the pause before and after receiving
  // http: seconds without a byte from the server before the fetch gives up; 0: never.
  std::int32_t timeout_seconds = 30;
  std::vector<FormEdit> edits;    // in the order given
  std::int32_t submit = 0;        // the submit or image button to press, from 1; 0: none
  bool follow = false;            // load the submission's target instead of printing it
  std::string address;            // a file path or an http address
};

struct ParsedOptions {
  DumpOptions options;
  bool help = false;
  std::string error;  // empty when the command line was understood
};

// The mode the chosen view paints and searches in: the source and SGML views' own, the
// HTML level for the page and the tree.
ViewMode ViewModeOf(const DumpOptions& options);

// Reads the arguments after the program name. Unknown options, missing or unknown values, a
// missing or second address, and a form option or --follow without --submit are errors.
ParsedOptions ParseDumpOptions(const std::vector<std::string>& arguments);

// The usage text printed for --help and after an error.
const char* DumpUsage();

}  // namespace kestrel
