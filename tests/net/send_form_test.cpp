// What pressing a form's button sends: method, target and body, from the controls' values.
#include "net/send_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "feedback/feedback_recorder.h"
#include "form_page_support.h"

namespace kestrel {
namespace {

using form_testing::FormPage;

// What one press must give: `post` for any method other than GET, `target` the request target with
// the query appended for GET, and `body` the query for POST, which stays empty in every GET case
// below.
struct Expected {
  bool post;
  std::string target;
  std::string body;
};

// Presses the control at ControlTable index `button` of `page`.
std::optional<FormSubmission> Press(FormPage& page, int button, ViewMode mode = ViewMode::Html40,
                                    std::string_view host = "example.com") {
  // Control `button` is found through page.Handle. Mode and host decide which controls belong to
  // which form, the address field is the target when the form has no action, and the page's code
  // choice and detected code decide how values are encoded.
  SubmitInputs inputs;
  inputs.tree = &page.tree();
  inputs.controls = &page.controls();
  inputs.button = page.Handle(button);
  inputs.view_mode = mode;
  inputs.current_host = host;
  inputs.address_field = "http://example.com/page.html";
  inputs.choice = page.doc().CharCodeChoice;
  inputs.detected = page.doc().DetectedCode;
  return BuildFormSubmission(inputs);
}

// Each case loads its HTML wrapped in html and body, runs `fill` to change control values, presses
// `button` with its mode and host and compares `post`, `target` and `body`.
TEST(SendForm, BuildsTheQueryOfThePressedForm) {
  struct Case {
    const char* name;
    const char* html;  // UTF-8; the page's code is Shift_JIS
    std::function<void(FormPage&)> fill;
    int button;
    ViewMode mode;
    const char* host;
    Expected expected;
  };
  // Returns a fill that sets the text of control `index`, converted from UTF-8 with SjisFromUtf8
  // so that it is held in the page's code.
  auto type = [](int index, const char* utf8) {
    return [=](FormPage& page) { page.Control(index).text = SjisFromUtf8(utf8); };
  };
  auto nothing = [](FormPage&) {};
  // `button` is an index into the page's whole control table, not into one form: in the first case
  // index 2 is the submit named b, so q=x and b=B are sent but not a=A. The three cases with the
  // same HTML differ only in mode or host, which decide whether the input after the first form
  // joins it.
  const std::vector<Case> cases = {
      {"only the pressed submit button is sent",
       "<form action=/s><input name=q value=x><input type=submit name=a value=A>"
       "<input type=submit name=b value=B></form>",
       nothing, 2, ViewMode::Html40, "example.com", {false, "/s?q=x&b=B", ""}},
      {"typed text in the page's code, a space as +",
       "<form action=/s><input name=q><input type=submit></form>", type(0, "日本 a+b"), 1,
       ViewMode::Html40, "example.com", {false, "/s?q=%93%FA%96%7B+a%2Bb", ""}},
      {"unchecked boxes are absent, a checked one without value is name=",
       "<form action=/s><input type=checkbox name=c1 value=1>"
       "<input type=checkbox name=c2 checked><input type=submit></form>",
       nothing, 2, ViewMode::Html40, "example.com", {false, "/s?c2=", ""}},
      {"a text field without a name sends its text alone",
       "<form action=/s><input value=abc><input name=n value=1><input type=submit></form>",
       nothing, 2, ViewMode::Html40, "example.com", {false, "/s?abc&n=1", ""}},
      {"POST in any case posts the body",
       "<form action=/p method=PoSt><input name=q value=v><input type=submit></form>", nothing,
       1, ViewMode::Html40, "example.com", {true, "/p", "q=v"}},
      {"any method other than get posts",
       "<form action=/p method=put><input type=hidden name=h value=1><input type=submit></form>",
       nothing, 1, ViewMode::Html40, "example.com", {true, "/p", "h=1"}},
      {"an action with a query gets a second ?",
       "<form action=\"/s?x=1\"><input name=q value=a><input type=submit></form>", nothing, 1,
       ViewMode::Html40, "example.com", {false, "/s?x=1?q=a", ""}},
      {"an empty GET form loads the action alone",
       "<form action=/done><input type=submit></form>", nothing, 0, ViewMode::Html40, "example.com",
       {false, "/done", ""}},
      {"without an action the address field is the target",
       "<form><input name=q value=z><input type=submit></form>", nothing, 1, ViewMode::Html40,
       "example.com", {false, "http://example.com/page.html?q=z", ""}},
      {"options without value send their text, with value their value",
       "<form action=/s><select name=s><option>日本<option value=v selected>x</select>"
       "<select name=t><option>a b</select><input type=submit></form>",
       nothing, 2, ViewMode::Html40, "example.com", {false, "/s?s=v&t=a+b", ""}},
      {"every selected item of a multiple list, in order",
       "<form action=/s><select name=m multiple><option value=1 selected>a<option>b"
       "<option selected>c</select><input type=submit></form>",
       nothing, 1, ViewMode::Html40, "example.com", {false, "/s?m=1&m=c", ""}},
      {"a text area's line feeds go as CR LF",
       "<form action=/s><textarea name=t>one\ntwo</textarea><input type=submit></form>",
       nothing, 1, ViewMode::Html40, "example.com", {false, "/s?t=one%0D%0Atwo", ""}},
      {"an image button sends its name and ?0,0",
       "<form action=/s><input type=image name=go><input type=image name=no></form>", nothing,
       0, ViewMode::Html40, "example.com", {false, "/s?go=?0,0", ""}},
      {"checked radio buttons and the punctuation encoded",
       "<form action=/s><input type=radio name=r value=-_.*~ checked>"
       "<input type=radio name=r value=b><input type=submit></form>",
       nothing, 2, ViewMode::Html40, "example.com", {false, "/s?r=%2D%5F%2E%2A%7E", ""}},
      {"controls after the form are left out in HTML 4.0",
       "<form action=/a><input name=q value=1><input type=submit></form>"
       "<input name=after value=2><form action=/b><input name=z></form>",
       nothing, 1, ViewMode::Html40, "example.com", {false, "/a?q=1", ""}},
      {"and belong to the form before them in HTML 2.0",
       "<form action=/a><input name=q value=1><input type=submit></form>"
       "<input name=after value=2><form action=/b><input name=z></form>",
       nothing, 1, ViewMode::Html20, "example.com", {false, "/a?q=1&after=2", ""}},
      {"and on the search host in every view",
       "<form action=/a><input name=q value=1><input type=submit></form>"
       "<input name=after value=2><form action=/b><input name=z></form>",
       nothing, 1, ViewMode::Html40, "www.google.co.jp", {false, "/a?q=1&after=2", ""}},
      {"in HTML 2.0 the last form takes everything after it",
       "<form action=/a><input type=submit></form><input name=late value=3>", nothing, 0,
       ViewMode::Html20, "example.com", {false, "/a?late=3", ""}},
      {"a button after its form's end still sends its form",
       "<form action=/a><input name=q value=1></form><input type=submit name=s value=S>",
       nothing, 1, ViewMode::Html40, "example.com", {false, "/a?q=1&s=S", ""}},
      {"a page without forms sends every control",
       "<input name=a value=1><input type=submit>", nothing, 1, ViewMode::Html40, "example.com",
       {false, "http://example.com/page.html?a=1", ""}},
      {"a name that would break the request line is encoded",
       "<form action=/s><input type=hidden name=\"a b\" value=1><input type=submit></form>",
       nothing, 1, ViewMode::Html40, "example.com", {false, "/s?a%20b=1", ""}},
  };
  // The cases share one test body, so SCOPED_TRACE names the failing case, and the ASSERT below
  // stops the remaining cases at the first press that gives no submission.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FeedbackRecorder recorder;
    FormPage page;
    page.Load(std::string("<html><body>") + test.html + "</body></html>");
    // Runs after Load so that it changes the controls the page built from the HTML.
    test.fill(page);
    const std::optional<FormSubmission> sent = Press(page, test.button, test.mode, test.host);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->post, test.expected.post);
    EXPECT_EQ(sent->target, test.expected.target);
    EXPECT_EQ(sent->body, test.expected.body);
  }
}

// The same page and value are pressed each time; only the code choice and detected code change,
// and they are set after Load, so the encoding is chosen from doc() when the button is pressed.
TEST(SendForm, ValuesGoOutInThePagesOwnCode) {
  struct Case {
    CharCode choice;
    std::int32_t detected;
    const char* query;
    const char* label;
  };
  // With Auto the detected code decides: EUC, UTF-8 and ASCII give the labels "EUC ", "UTF8" and
  // "SJIS"; an explicit Jis choice wins over a detected EUC. Each label is four characters, padded
  // with a space.
  const Case cases[] = {
      {CharCode::Auto, CodeEuc, "q=%C6%FC%CB%DC", "EUC "},
      {CharCode::Auto, CodeUtf8, "q=%E6%97%A5%E6%9C%AC", "UTF8"},
      {CharCode::Auto, CodeAscii, "q=%93%FA%96%7B", "SJIS"},
      {CharCode::Jis, CodeEuc, "q=%1B%24BF%7CK%5C%1B%28B", "JIS "},
  };
  for (const Case& test : cases) {
    FeedbackRecorder recorder;
    FormPage page;
    page.Load("<html><form action=/s><input name=q value=日本><input type=submit></form></html>");
    page.doc().CharCodeChoice = test.choice;
    page.doc().DetectedCode = test.detected;
    const std::optional<FormSubmission> sent = Press(page, 1);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->target, std::string("/s?") + test.query);
    // The recorder must see a "code label: " line naming the code the values were encoded in.
    EXPECT_TRUE(recorder.Saw(std::string("code label: ") + test.label));
  }
}

TEST(SendForm, AButtonOfNoFormOfThePageSendsTheLastForm) {
  FeedbackRecorder recorder;
  FormPage page;
  page.Load("<html><form action=/a><input name=x value=1></form>"
            "<form action=/b><input name=y value=2></form></html>");
  SubmitInputs inputs;
  inputs.tree = &page.tree();
  inputs.controls = &page.controls();
  // Any pointer that is no control's handle; with no match the last form of the page is used, so
  // only its y=2 goes to /b.
  inputs.button = &recorder;  // not a control of the page
  const std::optional<FormSubmission> sent = BuildFormSubmission(inputs);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->target, "/b?y=2");
}

// Half a body is never sent: a value that cannot be read abandons the whole submission.
TEST(SendForm, AFailureWhileReadingTheControlsAbandonsTheSubmission) {
  FeedbackRecorder recorder;
  FormPage page;
  page.Load("<html><form action=/s><input name=q><select name=m multiple><option selected>a"
            "</select><input type=submit></form></html>");
  // A copy of the page's control callbacks with one replaced, so the page's own callbacks stay as
  // they were for the second half.
  FormControls failing = page.controls();
  // Reading a text field throws bad_alloc; no submission comes back and the "mem error" box is
  // shown.
  failing.text = [](void*, void*) -> std::string { throw std::bad_alloc(); };
  SubmitInputs inputs;
  inputs.tree = &page.tree();
  inputs.controls = &failing;
  inputs.button = page.Handle(2);
  EXPECT_FALSE(BuildFormSubmission(inputs).has_value());
  EXPECT_TRUE(recorder.Saw("box: Kestrel: mem error"));

  // Cleared so that the next Saw checks only boxes from the second press.
  recorder.Clear();
  failing = page.controls();
  // A selected-items read that throws gives the plain "error" box, not the "mem error" one, though
  // the exception is the same type.
  failing.selected_items = [](void*, void*) -> std::vector<int> { throw std::bad_alloc(); };
  inputs.controls = &failing;
  EXPECT_FALSE(BuildFormSubmission(inputs).has_value());
  EXPECT_TRUE(recorder.Saw("box: Kestrel: error"));
}

TEST(SendForm, OptionValueCountsOnlyOptions) {
  FeedbackRecorder recorder;
  FormPage page;
  // The `<b>` inside the first option is not counted: option index 1 is the second `<option>`,
  // which has no value attribute and gives nullptr. An option index past the last option, a select
  // index past the only select, and -1 give nullptr too.
  page.Load("<html><select><option value=a>1<b>x</b><option>2<option value=c>3</select></html>");
  EXPECT_STREQ(OptionValue(page.tree(), 0, 0), "a");
  EXPECT_EQ(OptionValue(page.tree(), 0, 1), nullptr);
  EXPECT_STREQ(OptionValue(page.tree(), 0, 2), "c");
  EXPECT_EQ(OptionValue(page.tree(), 0, 3), nullptr);
  EXPECT_EQ(OptionValue(page.tree(), 1, 0), nullptr);
  EXPECT_EQ(OptionValue(page.tree(), -1, 0), nullptr);
}

}  // namespace
}  // namespace kestrel
