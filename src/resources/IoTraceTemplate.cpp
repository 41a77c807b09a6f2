// The I/O trace window: the trace above, its buttons, the SCPI console below.

#include "resources/ResourceIds.h"
#include "resources/TemplateControls.h"

namespace resources::templates {

// Builds the popup's template as one list of controls, placed in dialog units as left, top, width
// and height. Both list boxes come from one lambda, so a style changed there changes both. They
// are 348 wide from x 6, which leaves the same margin of 6 on the right of the 360-unit window, as
// the console does at the bottom: 188 + 58 = 246 of 252.
gui::DialogTemplate MakeIoTraceTemplate() {
    using namespace gui::style;
    namespace trace = ids::trace;
    auto list = [](int id, Place place) {
        return Control(id, gui::ControlKind::ListBox, place, "",
                       kVScroll | kHScroll | kBorder | kNoIntegralHeight | kTabStop);
    };
    // The letters marked with & are all different; a new mnemonic should stay distinct from them.
    auto window =
        Popup(ids::kIddIoTrace, "I/O Trace", {20, 20, 360, 252},
              {
                  Label(kUnnamed, "Messages and replies, oldest first:", {6, 4, 200, 8}),
                  list(trace::kEntries, {6, 14, 348, 120}),
                  PushButton(trace::kClear, "C&lear", {6, 138, 50, 14}),
                  PushButton(trace::kCopy, "C&opy", {60, 138, 50, 14}),
                  PushButton(trace::kSave, "Sa&ve...", {114, 138, 50, 14}),
                  PushButton(trace::kSaveScript, "Save Sc&ript...", {168, 138, 62, 14}),
                  CheckBox(trace::kQueriesAsComments, "&Queries as comments", {236, 140, 100, 10}),
                  Label(kUnnamed, "SCPI co&mmand (one per line):", {6, 160, 200, 8}),
                  Edit(trace::kCommand, {6, 170, 290, 13}),
                  DefaultButton(trace::kSend, "&Send", {302, 169, 52, 14}),
                  list(trace::kConsole, {6, 188, 348, 58}),
              });
    return window;
}

} // namespace resources::templates
