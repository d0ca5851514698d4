#include "cli/dump_options.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace kestrel {

namespace {

struct Choice {
  const char* name;
  int value;
};

// Looks `text` up in a table of names; false when it is not there.
template <std::size_t N>
bool Choose(const Choice (&table)[N], const std::string& text, int& value) {
  for (const auto& choice : table) {
    if (text == choice.name) {
      value = choice.value;
      return true;
    }
  }
  return false;
}

constexpr Choice kViews[] = {{"page", static_cast<int>(DumpView::Page)},
                             {"tree", static_cast<int>(DumpView::Tree)},
                             {"source", static_cast<int>(DumpView::Source)},
                             {"sgml", static_cast<int>(DumpView::Sgml)}};
constexpr Choice kModes[] = {{"2.0", static_cast<int>(ViewMode::Html20)},
                             {"3.2", static_cast<int>(ViewMode::Html32)},
                             {"4.0", static_cast<int>(ViewMode::Html40)}};
constexpr Choice kTabs[] = {{"8", 8}, {"4", 4}, {"2", 2}, {"1", 1}};
constexpr Choice kCodes[] = {{"auto", static_cast<int>(CharCode::Auto)},
                             {"sjis", static_cast<int>(CharCode::Sjis)},
                             {"jis", static_cast<int>(CharCode::Jis)},
                             {"euc", static_cast<int>(CharCode::Euc)},
                             {"utf8", static_cast<int>(CharCode::Utf8)}};
constexpr Choice kOutputs[] = {{"utf8", static_cast<int>(OutputCode::Utf8)},
                               {"sjis", static_cast<int>(OutputCode::Sjis)}};

constexpr Choice kFormEdits[] = {{"--set", static_cast<int>(FormEditKind::Set)},
                                 {"--check", static_cast<int>(FormEditKind::Check)},
                                 {"--uncheck", static_cast<int>(FormEditKind::Uncheck)},
                                 {"--select", static_cast<int>(FormEditKind::Select)}};

}  // namespace

const char* FormEditOption(FormEditKind kind) {
  for (const Choice& choice : kFormEdits) {
    if (choice.value == static_cast<int>(kind)) return choice.name;
  }
  return "?";
}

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
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    auto value_of = [&](std::string& value) {
      if (i + 1 >= arguments.size()) {
        parsed.error = argument + " needs a value";
        return false;
      }
      value = arguments[++i];
      return true;
    };
    std::string value;
    int chosen = 0;
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
    } else if (argument == "--view") {
      if (!value_of(value)) break;
      if (!Choose(kViews, value, chosen)) parsed.error = "unknown view: " + value;
      options.view = static_cast<DumpView>(chosen);
    } else if (argument == "--mode") {
      if (!value_of(value)) break;
      if (!Choose(kModes, value, chosen)) parsed.error = "unknown mode: " + value;
      options.mode = static_cast<ViewMode>(chosen);
    } else if (argument == "--tab") {
      if (!value_of(value)) break;
      if (!Choose(kTabs, value, chosen)) parsed.error = "unknown tab width: " + value;
      options.tab = chosen;
    } else if (argument == "--width") {
      if (!value_of(value)) break;
      char* end = nullptr;
      errno = 0;
      const long width = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || width < 1 || width > kMaxDumpWidth) {
        parsed.error = "bad width: " + value;
      } else {
        options.width = static_cast<std::int32_t>(width);
      }
    } else if (argument == "--no-wrap") {
      options.wrap = false;
    } else if (argument == "--links") {
      options.links = true;
    } else if (argument == "--images") {
      options.images = true;
    } else if (argument == "--find") {
      if (!value_of(value)) break;
      if (value.empty()) {
        parsed.error = "--find needs a text";
      } else {
        options.find = value;
      }
    } else if (argument == "--fold-case") {
      options.fold_case = true;
    } else if (argument == "--ansi") {
      options.ansi = true;
    } else if (argument == "--monochrome") {
      options.monochrome = true;
    } else if (argument == "--no-bold") {
      options.no_bold = true;
    } else if (argument == "--no-underline") {
      options.no_underline = true;
    } else if (argument == "--no-quote-colour") {
      options.no_quote_colour = true;
    } else if (argument == "--code") {
      if (!value_of(value)) break;
      if (!Choose(kCodes, value, chosen)) parsed.error = "unknown code: " + value;
      options.code = static_cast<CharCode>(chosen);
    } else if (argument == "--out") {
      if (!value_of(value)) break;
      if (!Choose(kOutputs, value, chosen)) parsed.error = "unknown output code: " + value;
      options.out = static_cast<OutputCode>(chosen);
    } else if (argument == "--size-limit") {
      if (!value_of(value)) break;
      char* end = nullptr;
      errno = 0;
      const long kilobytes = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || kilobytes < 0 || kilobytes > 0x1FFFFF) {
        parsed.error = "bad size limit: " + value;
      } else {
        options.size_limit_kb = static_cast<std::int32_t>(kilobytes);
      }
    } else if (argument == "--wait") {
      if (!value_of(value)) break;
      char* end = nullptr;
      errno = 0;
      const long seconds = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || seconds < 0 ||
          seconds > kMaxDumpWaitSeconds) {
        parsed.error = "bad wait: " + value;
      } else {
        options.wait_seconds = static_cast<std::int32_t>(seconds);
      }
    } else if (argument == "--timeout") {
      if (!value_of(value)) break;
      char* end = nullptr;
      errno = 0;
      const long seconds = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || seconds < 0 ||
          seconds > kMaxDumpTimeoutSeconds) {
        parsed.error = "bad timeout: " + value;
      } else {
        options.timeout_seconds = static_cast<std::int32_t>(seconds);
      }
    } else if (Choose(kFormEdits, argument, chosen)) {
      if (!value_of(value)) break;
      const std::size_t equals = value.find('=');
      if (equals == std::string::npos) {
        parsed.error = argument + " needs NAME=" +
                       (chosen == static_cast<int>(FormEditKind::Set)      ? "TEXT"
                        : chosen == static_cast<int>(FormEditKind::Select) ? "ITEM"
                                                                            : "VALUE") +
                       ": " + value;
      } else {
        options.edits.push_back(
            {static_cast<FormEditKind>(chosen), value.substr(0, equals), value.substr(equals + 1)});
      }
    } else if (argument == "--submit") {
      if (!value_of(value)) break;
      char* end = nullptr;
      errno = 0;
      const long long number = std::strtoll(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || number < 1 || number > INT32_MAX) {
        parsed.error = "bad button number: " + value;
      } else {
        options.submit = static_cast<std::int32_t>(number);
      }
    } else if (argument == "--follow") {
      options.follow = true;
    } else if (argument == "--request") {
      options.request = true;
    } else if (argument == "--keep-comments") {
      options.keep_comments = true;
    } else if (argument == "--info") {
      options.info = true;
    } else if (argument == "--stages") {
      options.stages = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      parsed.error = "unknown option: " + argument;
    } else if (!options.address.empty()) {
      parsed.error = "more than one address: " + argument;
    } else {
      options.address = argument;
    }
  }
  if (parsed.error.empty() && !parsed.help && options.submit == 0) {
    // Filling in a form that is never sent would print the page as if nothing had been asked.
    if (!options.edits.empty()) {
      parsed.error = std::string(FormEditOption(options.edits.front().kind)) + " needs --submit";
    } else if (options.follow) {
      parsed.error = "--follow needs --submit";
    }
  }
  if (parsed.error.empty() && !parsed.help && options.fold_case && options.find.empty()) {
    parsed.error = "--fold-case needs --find";
  }
  if (parsed.error.empty() && !parsed.help && !options.find.empty() && options.submit != 0) {
    parsed.error = "--find and --submit cannot go together";
  }
  if (parsed.error.empty() && !parsed.help && options.address.empty()) {
    parsed.error = "no file or address given";
  }
  return parsed;
}

}  // namespace kestrel
