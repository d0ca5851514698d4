/*
 * Each canvas callback appends one formatted line to the RecorderCanvas whose address is the
 * canvas context, in the formats listed in the header. RecorderCanvasOf puts these callbacks and
 * the recorder's address into a Canvas, so the recorder must outlive every use of that canvas.
 * Only control_size reads recorder state: it logs the query, then answers from ControlSizes. Every
 * other callback only records its call.
 */
#include "render/recorder_canvas.h"

#include <cstdio>
#include <string_view>

namespace kestrel {

namespace {

// The context is taken to be the recorder address RecorderCanvasOf stored; nothing checks its
// type.
RecorderCanvas& RecorderOf(void* context) { return *static_cast<RecorderCanvas*>(context); }

void Record(void* context, std::string line) { RecorderOf(context).Calls.push_back(std::move(line)); }

// Nothing is escaped: a double quote or line feed inside the text is recorded as the byte it is.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// The handle's pointer value as an unsigned integer, the N of the size and move lines.
std::string HandleName(void* control) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(control));
}

void TabbedText(void* context, int x, int y, std::string_view text, int tab_spacing,
                int tab_origin) {
  Record(context, "tabbed " + At(x, y) + " " + Quoted(text) + " tabs=" +
                      std::to_string(tab_spacing) + "@" + std::to_string(tab_origin));
}

void OpaqueText(void* context, int x, int y, std::string_view text, const PixelRectangle& clear) {
  Record(context, "opaque " + At(x, y) + " " + Quoted(text) + " clear=" +
                      At(clear.left, clear.top) + "," + At(clear.right, clear.bottom));
}

void PlainText(void* context, int x, int y, std::string_view text) {
  Record(context, "plain " + At(x, y) + " " + Quoted(text));
}

void OverstrikeText(void* context, int x, int y, std::string_view text) {
  Record(context, "overstrike " + At(x, y) + " " + Quoted(text));
}

// Any kind other than Underline or Strike is recorded as "rule".
void DrawLine(void* context, LineKind kind, int x1, int x2, int y) {
  const char* name = kind == LineKind::Underline ? "underline"
                     : kind == LineKind::Strike  ? "strike"
                                                 : "rule";
  Record(context, std::string("line ") + name + " " + std::to_string(x1) + "-" +
                      std::to_string(x2) + "," + std::to_string(y));
}

void SetTextColour(void* context, Colour colour) {
  Record(context, "text-colour " + ColourName(colour));
}

void SetBackgroundColour(void* context, Colour colour) {
  Record(context, "background " + ColourName(colour));
}

// The context itself is handed back as the previous pen; RestorePen ignores that argument and only
// records the call.
void* SelectWhitePen(void* context) {
  Record(context, "pen white");
  return context;
}

void RestorePen(void* context, void*) { Record(context, "pen restore"); }

void SetCaption(void* context, std::string_view text) { Record(context, "caption " + Quoted(text)); }

// The query is recorded before it is answered, so a test sees every size lookup, even for unlisted
// handles.
ControlSize SizeOfControl(void* context, void* control) {
  Record(context, "size " + HandleName(control));
  const auto& sizes = RecorderOf(context).ControlSizes;
  const auto found = sizes.find(control);
  return found != sizes.end() ? found->second : ControlSize{0, 0};
}

void MoveControl(void* context, void* control, int x, int y) {
  Record(context, "move " + HandleName(control) + " " + At(x, y));
}

void SetVerticalRange(void* context, int maximum) {
  Record(context, "vertical-range " + std::to_string(maximum));
}

void SetVerticalPosition(void* context, int position) {
  Record(context, "vertical-position " + std::to_string(position));
}

void ScrollView(void* context, int dy) { Record(context, "scroll " + std::to_string(dy)); }

void UpdateView(void* context) { Record(context, "update"); }

void FocusView(void* context) { Record(context, "focus"); }

}  // namespace

std::string ColourName(Colour colour) {
  // Eight bytes hold '#', six hex digits and the terminator; for red 255, green 128, blue 0 the
  // result is "#FF8000".
  char name[8];
  std::snprintf(name, sizeof name, "#%02X%02X%02X", static_cast<unsigned>(RedOf(colour)),
                static_cast<unsigned>(GreenOf(colour)), static_cast<unsigned>(BlueOf(colour)));
  return name;
}

Canvas RecorderCanvasOf(RecorderCanvas& recorder) {
  return Canvas{.context = &recorder,
                .tabbed_text = TabbedText,
                .opaque_text = OpaqueText,
                .plain_text = PlainText,
                .overstrike_text = OverstrikeText,
                .draw_line = DrawLine,
                .set_text_colour = SetTextColour,
                .set_background_colour = SetBackgroundColour,
                .select_white_pen = SelectWhitePen,
                .restore_pen = RestorePen,
                .set_caption = SetCaption,
                .control_size = SizeOfControl,
                .move_control = MoveControl,
                .set_vertical_range = SetVerticalRange,
                .set_vertical_position = SetVerticalPosition,
                .scroll_view = ScrollView,
                .update_view = UpdateView,
                .focus_view = FocusView};
}

}  // namespace kestrel
