/*
 * Turns kestrel-dump's arguments into a DumpOptions, a help flag and an error line.
 * ParseDumpOptions looks each argument up in kOptionRows. A row either acts at once or takes the
 * next argument as its value, and hands it to TakeChoice (the name tables), TakeNumber
 * (range-checked decimals) or TakeFormEdit. The first error stops the walk. CheckCombinations then
 * weighs the options against each other, but only when nothing failed and no help was asked.
 * FormEditOption and ViewModeOf answer from the same tables and options for the rest of the dump.
 */
#include "cli/dump_options.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace kestrel {

namespace {

// A name a value option accepts, and what it stands for.
template <typename T>
struct Named {
  const char* name;
  T value;
};

// Looks `text` up in a table of names; false when it is not there.
template <typename T, std::size_t N>
bool Choose(const Named<T> (&table)[N], const std::string& text, T& value) {
  // A linear scan with exact, case-sensitive comparison, so "Page" or "8 " is not found; `value`
  // is written only on a match and otherwise keeps what it held.
  for (const auto& choice : table) {
    if (text == choice.name) {
      value = choice.value;
      return true;
    }
  }
  return false;
}

constexpr Named<DumpView> kViews[] = {{"page", DumpView::Page},
                                      {"tree", DumpView::Tree},
                                      {"source", DumpView::Source},
                                      {"sgml", DumpView::Sgml}};
constexpr Named<ViewMode> kModes[] = {
    {"2.0", ViewMode::Html20}, {"3.2", ViewMode::Html32}, {"4.0", ViewMode::Html40}};
// Only these four widths are accepted; "--tab 3" ends with "unknown tab width: 3".
constexpr Named<std::int32_t> kTabs[] = {{"8", 8}, {"4", 4}, {"2", 2}, {"1", 1}};
constexpr Named<CharCode> kCodes[] = {{"auto", CharCode::Auto},
                                      {"sjis", CharCode::Sjis},
                                      {"jis", CharCode::Jis},
                                      {"euc", CharCode::Euc},
                                      {"utf8", CharCode::Utf8}};
constexpr Named<OutputCode> kOutputs[] = {{"utf8", OutputCode::Utf8}, {"sjis", OutputCode::Sjis}};

// Not used for parsing, which goes through kOptionRows; this maps a kind back to its option name
// for error lines.
constexpr Named<FormEditKind> kFormEdits[] = {{"--set", FormEditKind::Set},
                                              {"--check", FormEditKind::Check},
                                              {"--uncheck", FormEditKind::Uncheck},
                                              {"--select", FormEditKind::Select}};

// Sets `field` to the value `text` names in `table`; otherwise the error "unknown WHAT: text".
template <typename T, std::size_t N>
void TakeChoice(ParsedOptions& parsed, const Named<T> (&table)[N], const char* what,
                const std::string& text, T& field) {
  // On an unknown name the field keeps its default, and the error ends the argument walk.
  if (!Choose(table, text, field)) parsed.error = std::string("unknown ") + what + ": " + text;
}

// Sets `field` to the decimal number `text` when it is whole and within minimum..maximum;
// otherwise the error "bad WHAT: text".
void TakeNumber(ParsedOptions& parsed, const char* what, const std::string& text,
                long long minimum, long long maximum, std::int32_t& field) {
  char* end = nullptr;
  // Cleared first so that an out-of-range number is told apart by strtoll's ERANGE rather than by
  // a value left over from earlier.
  errno = 0;
  const long long number = std::strtoll(text.c_str(), &end, 10);
  // The empty check is needed because strtoll leaves `end` at the string's terminator for "".
  // Trailing text such as "80x" stops `end` short. "--width 0" falls below the minimum of 1 and
  // gives "bad width: 0". Leading blanks and a sign are accepted, as strtoll accepts them.
  if (text.empty() || *end != '\0' || errno != 0 || number < minimum || number > maximum) {
    parsed.error = std::string("bad ") + what + ": " + text;
  } else {
    // Every call here passes a maximum no larger than INT32_MAX, so the narrowing keeps the
    // number.
    field = static_cast<std::int32_t>(number);
  }
}

// Adds a form edit from "NAME=..." in `text`; without "=" the error names what the option
// wants after it.
void TakeFormEdit(ParsedOptions& parsed, FormEditKind kind, const std::string& text) {
  // The split is at the first "=", so "q=a=b" gives name "q" and value "a=b". "=x" gives an empty
  // name and "q=" an empty value; both are accepted here.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    // The placeholder matches the usage text: TEXT for --set, ITEM for --select, VALUE for --check
    // and --uncheck.
    const char* wanted = kind == FormEditKind::Set      ? "TEXT"
                         : kind == FormEditKind::Select ? "ITEM"
                                                        : "VALUE";
    parsed.error = std::string(FormEditOption(kind)) + " needs NAME=" + wanted + ": " + text;
    return;
  }
  parsed.options.edits.push_back({kind, text.substr(0, equals), text.substr(equals + 1)});
}

// Whether the argument after an option is its value.
enum class Takes { Nothing, Value };

// One row per option: its name, whether it takes a value, and what it does with it. A row
// sets `parsed.error` when the value is not one it takes.
struct OptionRow {
  const char* name;
  Takes takes;
  // Gets the value argument, or for a Takes::Nothing row the option itself, which those rows
  // ignore.
  void (*apply)(ParsedOptions& parsed, const std::string& value);
};

using Value = const std::string&;

// Repeating an option applies its row again: a single setting keeps the last value given, while
// the form edits pile up in order in `edits`.
constexpr OptionRow kOptionRows[] = {
    {"--help", Takes::Nothing, [](ParsedOptions& p, Value) { p.help = true; }},
    {"-h", Takes::Nothing, [](ParsedOptions& p, Value) { p.help = true; }},
    {"--view", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeChoice(p, kViews, "view", v, p.options.view); }},
    {"--mode", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeChoice(p, kModes, "mode", v, p.options.mode); }},
    {"--tab", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeChoice(p, kTabs, "tab width", v, p.options.tab); }},
    {"--width", Takes::Value,
     [](ParsedOptions& p, Value v) {
       // The width is at least one cell and at most kMaxDumpWidth.
       TakeNumber(p, "width", v, 1, kMaxDumpWidth, p.options.width);
     }},
    {"--no-wrap", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.wrap = false; }},
    {"--links", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.links = true; }},
    {"--images", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.images = true; }},
    {"--find", Takes::Value,
     [](ParsedOptions& p, Value v) {
       // An empty find text is refused because elsewhere an empty `find` means "no search, print
       // the page".
       if (v.empty()) {
         p.error = "--find needs a text";
       } else {
         p.options.find = v;
       }
     }},
    {"--fold-case", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.fold_case = true; }},
    {"--ansi", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.ansi = true; }},
    {"--monochrome", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.monochrome = true; }},
    {"--no-bold", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.no_bold = true; }},
    {"--no-underline", Takes::Nothing,
     [](ParsedOptions& p, Value) { p.options.no_underline = true; }},
    {"--no-quote-colour", Takes::Nothing,
     [](ParsedOptions& p, Value) { p.options.no_quote_colour = true; }},
    {"--code", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeChoice(p, kCodes, "code", v, p.options.code); }},
    {"--out", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeChoice(p, kOutputs, "output code", v, p.options.out); }},
    {"--size-limit", Takes::Value,
     [](ParsedOptions& p, Value v) {
       // The upper bound in kilobytes is 0x1FFFFF; multiplied by 1024 that is 2147482624, still
       // below INT32_MAX.
       TakeNumber(p, "size limit", v, 0, 0x1FFFFF, p.options.size_limit_kb);
     }},
    {"--wait", Takes::Value,
     [](ParsedOptions& p, Value v) {
       TakeNumber(p, "wait", v, 0, kMaxDumpWaitSeconds, p.options.wait_seconds);
     }},
    {"--timeout", Takes::Value,
     [](ParsedOptions& p, Value v) {
       // Zero is accepted here; the header gives it the meaning "never give up".
       TakeNumber(p, "timeout", v, 0, kMaxDumpTimeoutSeconds, p.options.timeout_seconds);
     }},
    {"--set", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeFormEdit(p, FormEditKind::Set, v); }},
    {"--check", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeFormEdit(p, FormEditKind::Check, v); }},
    {"--uncheck", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeFormEdit(p, FormEditKind::Uncheck, v); }},
    {"--select", Takes::Value,
     [](ParsedOptions& p, Value v) { TakeFormEdit(p, FormEditKind::Select, v); }},
    {"--submit", Takes::Value,
     [](ParsedOptions& p, Value v) {
       // Starts at 1 so that 0 keeps meaning "no button pressed" for CheckCombinations and the
       // loader.
       TakeNumber(p, "button number", v, 1, INT32_MAX, p.options.submit);
     }},
    {"--follow", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.follow = true; }},
    {"--request", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.request = true; }},
    {"--keep-comments", Takes::Nothing,
     [](ParsedOptions& p, Value) { p.options.keep_comments = true; }},
    {"--info", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.info = true; }},
    {"--stages", Takes::Nothing, [](ParsedOptions& p, Value) { p.options.stages = true; }},
};

// Only whole arguments match, so "--width=80" finds no row and is then reported as an unknown
// option.
const OptionRow* OptionRowOf(const std::string& argument) {
  for (const OptionRow& row : kOptionRows) {
    if (argument == row.name) return &row;
  }
  return nullptr;
}

// The checks between options, made once every argument has been read.
void CheckCombinations(ParsedOptions& parsed) {
  const DumpOptions& options = parsed.options;
  // The form edits and --follow act only on a submission, so without --submit they are errors; the
  // line names the option of the first edit given.
  if (options.submit == 0) {
    // Filling in a form that is never sent would print the page as if nothing had been asked.
    if (!options.edits.empty()) {
      parsed.error = std::string(FormEditOption(options.edits.front().kind)) + " needs --submit";
      return;
    }
    if (options.follow) {
      parsed.error = "--follow needs --submit";
      return;
    }
  }
  // Only the first failing check is reported. A missing address comes last, so "--fold-case" alone
  // reports the missing --find rather than the missing address.
  if (options.fold_case && options.find.empty()) {
    parsed.error = "--fold-case needs --find";
  } else if (!options.find.empty() && options.submit != 0) {
    parsed.error = "--find and --submit cannot go together";
  } else if (options.address.empty()) {
    parsed.error = "no file or address given";
  }
}

}  // namespace

// "?" stands for a kind missing from kFormEdits.
const char* FormEditOption(FormEditKind kind) {
  for (const auto& choice : kFormEdits) {
    if (choice.value == kind) return choice.name;
  }
  return "?";
}

// The source and SGML views ignore --mode; the page and tree views use options.mode, which
// defaults to Html40.
ViewMode ViewModeOf(const DumpOptions& options) {
  switch (options.view) {
    case DumpView::Source:
      return ViewMode::Source;
    case DumpView::Sgml:
      return ViewMode::SgmlRemoved;
    case DumpView::Page:
    case DumpView::Tree:
      break;
  }
  return options.mode;
}

const char* DumpUsage() {
  return "usage: kestrel-dump [options] FILE|http://HOST[:PORT]/PATH\n"
         "  --view page|tree|source|sgml   the laid-out page (default), the element tree,\n"
         "                           the converted lines or the lines after SGML removal\n"
         "                           (these two build no tree unless --info or --submit)\n"
         "  --mode 2.0|3.2|4.0       HTML rendering level (default 4.0)\n"
         "  --width N                text cells per line (default 80)\n"
         "  --tab 8|4|2|1            tab width (default 4)\n"
         "  --no-wrap                no wrapping: the page view lists the tree, lines stay whole\n"
         "  --links                  after the page, one line per link: number, start line:column,\n"
         "                           end line:column, target\n"
         "  --images                 after the page, one line per image marker, as --links does\n"
         "  --find TEXT              instead of the page, one line per match as F3 finds them from\n"
         "                           the top: LINE:OFFSET ROW:COLUMN in the lines the view searches\n"
         "  --fold-case              --find treats upper and lower case letters alike\n"
         "  --ansi                   bold, underline, strike and colours as terminal sequences\n"
         "  --monochrome             links in inverse video instead of link colours\n"
         "  --no-bold, --no-underline, --no-quote-colour   the display toggles\n"
         "  --code auto|sjis|jis|euc|utf8   character code of the document (default auto)\n"
         "  --keep-comments          keep comments as text\n"
         "  --size-limit KB          keep at most KB kilobytes of the file\n"
         "  --out utf8|sjis          output code (default utf8)\n"
         "  --info                   counts and codes after the lines\n"
         "  --stages                 show stage tags and parse progress on stderr\n"
         "  --request                http: print the request on stderr as it was sent\n"
         "  --wait SECONDS           http: pause before and after receiving, 0-60 (default 0)\n"
         "  --timeout SECONDS        http: give up when the server sends nothing for this long,\n"
         "                           0-86400, 0 for never (default 30)\n"
         "  --help, -h               this text\n"
         "The page view draws form controls in their cells: [text___] [***___] (password),\n"
         "[x] or [ ] check box, (*) or ( ) radio button, [button], [item   v] (drop-down),\n"
         "|*item | rows (list; * chosen), |line | rows (text area).\n"
         "  --submit K               press the K-th submit or image button (from 1) and print\n"
         "                           GET or POST and the target, then the body (GET: empty)\n"
         "  --set NAME=TEXT          before that, type TEXT into the text fields, password\n"
         "                           fields and text areas named NAME\n"
         "  --check NAME=VALUE       check the check box or radio button NAME of that value\n"
         "  --uncheck NAME=VALUE     uncheck it\n"
         "  --select NAME=ITEM       choose the item (text or value) in the lists named NAME\n"
         "                           (the form options apply in their order; each repeatable;\n"
         "                           a name, value or item found nowhere ends with status 2)\n"
         "  --follow                 load the target as the browser would and print that page\n";
}

ParsedOptions ParseDumpOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  DumpOptions& options = parsed.options;
  // The loop condition stops at the first error, so later arguments are neither read nor checked.
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    if (const OptionRow* row = OptionRowOf(argument)) {
      if (row->takes == Takes::Nothing) {
        // A flag row gets its own name as the value, which its apply ignores.
        row->apply(parsed, argument);
      } else if (i + 1 >= arguments.size()) {
        parsed.error = argument + " needs a value";
      } else {
        // The pre-increment consumes the value so it is not read again as an option or address. A
        // value starting with "-" is still taken, so "--find -x" searches for "-x".
        row->apply(parsed, arguments[++i]);
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      parsed.error = "unknown option: " + argument;
    } else if (!options.address.empty()) {
      parsed.error = "more than one address: " + argument;
    } else {
      options.address = argument;
    }
  }
  // Help skips the combination checks, so "--help" without an address is not an error.
  if (parsed.error.empty() && !parsed.help) CheckCombinations(parsed);
  return parsed;
}

}  // namespace kestrel
