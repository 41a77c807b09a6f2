// The waveform builder: the source (a file or a formula) above, the shaping below it, the
// preview plot, and the segment's name with the actions at the bottom.

#include "resources/ResourceIds.h"
#include "resources/TemplateControls.h"

namespace resources::templates {

// Builds the dialog on a fixed grid of dialog units, with each rectangle given as x, y, width,
// height. The text rows are 16 apart (8, 24, 40, 56, 72, 88). Each caption sits directly before
// the field it names, because Windows hands a static label's access key to the control that
// follows. The access keys in use are all different, so a new caption needs a letter not yet
// taken.
gui::DialogTemplate MakeWaveformBuilderTemplate() {
    namespace b = ids::wavebuilder;
    // Also the left edge of the plot and the summary, whose width of 328 ends at 334 and so leaves
    // the same margin of 6 on the right.
    constexpr int kLabelX = 6;
    // Captions are 36 wide and end at 6 + 36 = 42, two units before the fields start.
    constexpr int kFieldX = 44;
    // The long edits end at 44 + 232 = 276, four units short of this column.
    constexpr int kButtonX = 280;
    // 280 + 54 = 334, which lines the buttons up with the right edge of the plot.
    constexpr int kButtonWidth = 54;
    return Popup(ids::kIddWaveformBuilder, "Waveform Builder", {30, 30, 340, 246},
                 {
                     Label(kUnnamed, "So&urce:", {kLabelX, 8, 36, 8}),
                     DropDownList(b::kSource, {kFieldX, 6, 70, 40}),
                     Label(kUnnamed, "F&ile:", {kLabelX, 24, 36, 8}),
                     Edit(b::kFilePath, {kFieldX, 22, 232, 13}),
                     PushButton(b::kBrowse, "&Browse...", {kButtonX, 21, kButtonWidth, 14}),
                     Label(kUnnamed, "C&hannel:", {kLabelX, 40, 36, 8}),
                     DropDownList(b::kChannel, {kFieldX, 38, 40, 80}),
                     Label(b::kSourceInfo, "", {90, 40, 244, 8}),
                     Label(kUnnamed, "Fo&rmula:", {kLabelX, 56, 36, 8}),
                     Edit(b::kFormula, {kFieldX, 54, 232, 13}),
                     PushButton(b::kLoad, "&Load", {kButtonX, 53, kButtonWidth, 14}),
                     Label(kUnnamed, "P&oints:", {kLabelX, 72, 36, 8}),
                     Edit(b::kPoints, {kFieldX, 70, 46, 13}),
                     Label(kUnnamed, "S&caling:", {96, 72, 32, 8}),
                     DropDownList(b::kScaling, {130, 70, 110, 40}),
                     PushButton(b::kPreview, "Pre&view", {kButtonX, 69, kButtonWidth, 14}),
                     Label(kUnnamed, "Pea&k (V):", {kLabelX, 88, 36, 8}),
                     Edit(b::kPeak, {kFieldX, 86, 46, 13}),
                     Label(kUnnamed, "O&ffset (V):", {96, 88, 40, 8}),
                     Edit(b::kOffset, {138, 86, 46, 13}),
                     OwnerDrawn(b::kPlot, {kLabelX, 104, 328, 106}, "Button1"),
                     Label(b::kSummary, "", {kLabelX, 212, 328, 8}),
                     Label(kUnnamed, "Seg &Name:", {kLabelX, 228, 36, 8}),
                     Edit(b::kName, {kFieldX, 226, 54, 13}),
                     PushButton(b::kSend, "&Send", {102, 225, 40, 14}),
                     PushButton(b::kToSegmentPanel, "To Segment &Panel", {146, 225, 70, 14}),
                     PushButton(b::kSave, "S&ave...", {220, 225, 38, 14}),
                     PushButton(b::kClose, "Close", {298, 225, 36, 14}),
                 });
}

} // namespace resources::templates
