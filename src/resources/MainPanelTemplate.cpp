// The Main panel (118). Frames come before the controls they hold, so they lie beneath them.

#include "resources/ResourceIds.h"
#include "resources/TemplateControls.h"

namespace resources::templates {

// Builds the Main panel's template as one flat list of controls in dialog units, from the logos at
// the top down to the button row. Nothing nests: a control belongs to a frame only by lying inside
// its rectangle, so moving a frame means moving what it holds as well. The settings frame, for
// example, runs from y 63 to 152, and the bottom row starts below it at 157.
gui::DialogTemplate MakeMainPanelTemplate() {
    using namespace ids::main;
    // A label's top is 2 units below that of the control it names, as with 68 and 66 in the
    // Function row. As in Windows dialog templates, a drop-down list's height includes its opened
    // list, which is why Function is 64 high although the next row starts 14 units further down.
    // The logo holders, 56 x 24 and 40 x 24, match the 84 x 36 and 60 x 36 pixels that Bitmaps.cpp
    // keeps its ink within, so resizing one affects its picture.
    return Panel(ids::kIddMainPanel,
                 {
                     // Top box with the two logos.
                     Surface(kTopBox, {4, 5, 172, 34}),
                     Surface(kMakerLogo, {12, 9, 56, 24}),
                     Surface(kPlugAndPlayLogo, {129, 9, 40, 24}),
                     Surface(kBodyFrame, {4, 41, 172, 133}),
                     // Instrument row: slot, resource name, connection lamp.
                     Surface(kInstrumentRow, {12, 43, 157, 18}),
                     Label(kSlotLabel, "Slot:", {14, 48, 17, 8}),
                     Surface(kSlotBox, {32, 46, 16, 12}),
                     Surface(kResourceBox, {52, 46, 64, 12}),
                     Label(kUnnamed, "Active", {120, 48, 26, 8}),
                     Indicator(kActiveLamp, {148, 46, 16, 12}),
                     // Settings: labels on the left of their controls.
                     Surface(kSettingsFrame, {12, 63, 157, 89}),
                     Label(kFunctionLabel, "Function:", {16, 68, 38, 8}),
                     DropDownList(kFunction, {55, 66, 44, 64}),
                     Label(kUnnamed, "Outp Z:", {103, 68, 28, 8}),
                     OwnerDrawn(kOutputImpedance, {132, 66, 33, 12}),
                     Label(kFreqModeLabel, "Freq Mode:", {16, 82, 38, 8}),
                     DropDownList(kFreqMode, {55, 80, 44, 64}),
                     CheckBox(kApplyLoad, "Apply Load", {108, 80, 47, 10}, gui::style::kTextLeft),
                     Label(kFixedFreqLabel, "Fixed Freq:", {16, 97, 38, 8}),
                     OwnerDrawn(kFixedFreq, {55, 95, 44, 12}),
                     Label(kFixedFreqHzLabel, "Hz.", {102, 97, 14, 8}),
                     Label(kUnnamed, "Amplitude:", {16, 110, 38, 8}),
                     OwnerDrawn(kAmplitude, {55, 108, 44, 11}),
                     DropDownList(kAmplitudeUnit, {101, 114, 47, 60}),
                     Label(kOffsetLabel, "Offset:", {16, 123, 38, 8}),
                     OwnerDrawn(kOffset, {55, 121, 44, 11}),
                     Label(kPolarityLabel, "Polarity:", {16, 137, 38, 8}),
                     OwnerDrawn(kPolarity, {55, 135, 45, 12}),
                     Label(kUnnamed, "Filter", {102, 137, 20, 8}),
                     DropDownList(kFilter, {123, 135, 42, 49}),
                     // Common bottom row.
                     PushButton(kInit, "INIT:IMMediate", {12, 157, 56, 14}),
                     OwnerDrawn(kOutput, {70, 157, 47, 14}),
                     PushButton(kAbort, "Abort", {120, 157, 50, 14}),
                 });
}

} // namespace resources::templates
