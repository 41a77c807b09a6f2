// The Frequency (113), Modulation (124), companion-module (128) and Status (106) panels.
// Frames and group boxes come before the controls they hold, so they lie beneath them.

#include "resources/ResourceIds.h"
#include "resources/TemplateControls.h"

namespace resources::templates {

// Rows lie about 15 units apart inside the body surface, with the three buttons below it at y 161.
// The template makes both controls of each shared place and hides neither; that is left to code,
// which is why the labels have ids, all but "Freq Source:". The first two pairs also share one
// "Hz" label each, so kStartHzLabel goes with Start Freq and with Frequency #1. A drop-down's
// height counts its opened list: kRefSource, 114 plus 51, reaches 165, over the rows beneath.
gui::DialogTemplate MakeFreqPanelTemplate() {
    using namespace ids::freq;
    // Start Freq and Frequency #1, Stop Freq and Frequency #2, Sweep Time and FSK Key Src share
    // their places, each with its label; the panel never shows both of a pair.
    return Panel(ids::kIddFreqPanel,
                 {
                     Surface(kTitle, {8, 6, 164, 14}),
                     Surface(kBodyFrame, {8, 20, 164, 138}),
                     Label(kEditModeLabel, "Freq Edit Mode:", {12, 26, 66, 8}),
                     DropDown(kEditMode, {80, 24, 68, 73}),
                     Label(kStartFreqLabel, "Start Freq:", {12, 41, 64, 8}),
                     OwnerDrawn(kStartFreq, {79, 39, 40, 13}),
                     Label(kFskFreq1Label, "Frequency #1:", {12, 41, 64, 8}),
                     OwnerDrawn(kFskFreq1, {79, 38, 40, 13}),
                     Label(kStartHzLabel, "Hz", {124, 40, 12, 8}),
                     Label(kStopFreqLabel, "Stop Freq:", {12, 56, 64, 8}),
                     OwnerDrawn(kStopFreq, {79, 54, 40, 13}),
                     Label(kFskFreq2Label, "Frequency #2:", {12, 56, 64, 8}),
                     OwnerDrawn(kFskFreq2, {79, 54, 40, 13}),
                     Label(kStopHzLabel, "Hz", {124, 56, 12, 8}),
                     OwnerDrawn(kSpacing, {138, 59, 28, 14}),
                     Label(kCenterFreqLabel, "Center Freq:", {12, 70, 64, 8}),
                     OwnerDrawn(kCenterFreq, {79, 68, 40, 13}),
                     Label(kCenterHzLabel, "Hz", {124, 70, 12, 8}),
                     Label(kFreqSpanLabel, "Freq Span:", {12, 85, 64, 8}),
                     OwnerDrawn(kFreqSpan, {79, 83, 40, 13}),
                     Label(kSpanHzLabel, "Hz", {124, 85, 12, 8}),
                     Label(kFreqRangeLabel, "Freq Range:", {12, 101, 64, 8}),
                     OwnerDrawn(kFreqRange, {79, 98, 40, 14}),
                     Label(kUnnamed, "Freq Source:", {12, 116, 64, 8}),
                     DropDownList(kRefSource, {79, 114, 62, 51}),
                     Label(kExternalFreqLabel, "External Freq:", {12, 130, 64, 8}),
                     OwnerDrawn(kExternalFreq, {79, 128, 41, 13}),
                     Label(kFskKeySourceLabel, "FSK Key Src:", {12, 145, 64, 8}),
                     DropDownList(kFskKeySource, {79, 143, 62, 42}),
                     Label(kSweepTimeLabel, "Sweep Time:", {12, 145, 64, 8}),
                     OwnerDrawn(kSweepTime, {79, 143, 41, 12}),
                     PushButton(kInit, "INIT:IMMediate", {8, 161, 61, 14}),
                     OwnerDrawn(kOutput, {76, 161, 47, 14}),
                     PushButton(kAbort, "Abort", {129, 161, 43, 14}),
                 });
}

// A label with an id can be hidden or disabled together with its field. Source, Deviation and
// Units have such labels; "Modulation State:" is unnamed, so code can't address it by an id of its
// own.
gui::DialogTemplate MakeModPanelTemplate() {
    using namespace ids::mod;
    // The fields start at x 101 and their labels end between 97 and 99, so a longer label text
    // would need the columns moved. The source list is 63 high when open, from 57 to 120, and then
    // covers the Deviation and Units rows.
    return Panel(ids::kIddModPanel, {
                                        Surface(kTitle, {8, 4, 164, 14}),
                                        Surface(kBodyFrame, {8, 20, 164, 133}),
                                        Label(kUnnamed, "Modulation State:", {26, 38, 72, 8}),
                                        OwnerDrawn(kState, {101, 35, 58, 14}),
                                        Label(kSourceLabel, "Modulation Source:", {31, 60, 68, 8}),
                                        DropDownList(kSource, {101, 57, 59, 63}),
                                        Label(kDeviationLabel, "Deviation:", {54, 82, 44, 8}),
                                        OwnerDrawn(kDeviation, {101, 78, 59, 14}),
                                        Label(kUnitsLabel, "Deviation Units:", {31, 102, 66, 8}),
                                        OwnerDrawn(kUnits, {101, 98, 59, 14}),
                                        PushButton(kInit, "INIT:IMMediate", {9, 159, 56, 14}),
                                        OwnerDrawn(kOutput, {73, 159, 47, 14}),
                                        PushButton(kAbort, "Abort", {126, 159, 46, 14}),
                                    });
}

// The boxes nest: kBodyFrame holds two captioned groups, and "Configure Outputs", y 69 to 147,
// holds an uncaptioned box, 78 to 124, around the controls of output 2. Outputs 3 and 4 sit under
// that box at 128, still inside the outer group. The boxes are plain entries of the same list and
// don't carry their contents along, so moving one means moving each control in it.
gui::DialogTemplate MakeOutpAmpPanelTemplate() {
    using namespace ids::outpamp;
    // Only output 2's list is given kSorted, so its row numbers follow the text and not the order
    // of adding: "1 MegOhm", for instance, would land between "0 Ohm" and "50 Ohms". Identify its
    // selection by text. The inputs have a "dB" label after the attenuation; output 2 has none, so
    // a unit has to be part of that control's own text.
    return Panel(ids::kIddOutpAmpPanel,
                 {
                     Surface(kTitle, {8, 5, 164, 14}),
                     Surface(kBodyFrame, {8, 20, 164, 133}),
                     GroupBox("Configure Inputs:", {10, 22, 159, 44}),
                     Label(kUnnamed, "Inp1 Imp:", {14, 35, 38, 8}),
                     DropDownList(kInput1Impedance, {54, 33, 48, 43}),
                     Label(kUnnamed, "Atten:", {104, 35, 21, 8}),
                     OwnerDrawn(kInput1Attenuation, {126, 33, 20, 12}),
                     Label(kUnnamed, "dB", {148, 35, 12, 8}),
                     Label(kUnnamed, "Inp2 Imp:", {14, 51, 38, 8}),
                     DropDownList(kInput2Impedance, {54, 49, 48, 43}),
                     Label(kUnnamed, "Atten:", {104, 49, 21, 8}),
                     OwnerDrawn(kInput2Attenuation, {126, 47, 20, 12}),
                     Label(kUnnamed, "dB", {148, 49, 12, 8}),
                     GroupBox("Configure Outputs", {10, 69, 159, 78}),
                     GroupBox("", {15, 78, 150, 46}),
                     Label(kUnnamed, "Out2 Imp:", {18, 92, 34, 8}),
                     // Sorted: "0 Ohm", "50 Ohms", "75 Ohms" whatever order they are added in.
                     DropDownList(kOutput2Impedance, {53, 90, 45, 41}, gui::style::kSorted),
                     Label(kUnnamed, "Atten:", {100, 92, 21, 8}),
                     OwnerDrawn(kOutput2Attenuation, {122, 90, 34, 12}),
                     Label(kUnnamed, "Offset:", {18, 109, 23, 8}),
                     OwnerDrawn(kOutput2Offset, {42, 107, 36, 12}),
                     Label(kUnnamed, "V.", {80, 109, 10, 8}),
                     Label(kUnnamed, "State:", {92, 109, 21, 8}),
                     OwnerDrawn(kOutput2State, {114, 107, 42, 12}),
                     Label(kUnnamed, "Out3:", {20, 130, 22, 8}),
                     DropDownList(kOutput3Impedance, {43, 128, 46, 39}),
                     Label(kUnnamed, "Out4:", {92, 130, 21, 8}),
                     DropDownList(kOutput4Impedance, {114, 128, 46, 38}),
                     PushButton(kInit, "INIT:IMMediate", {9, 159, 56, 14}),
                     OwnerDrawn(kOutput, {73, 159, 47, 14}),
                     PushButton(kAbort, "Abort", {128, 159, 43, 14}),
                 });
}

// Shows what is read from the instrument and takes no settings, so it has no INIT, Output or Abort
// row. The error number is a surface, and the message and the status byte are read-only edits:
// code fills them, and the user can't type there.
gui::DialogTemplate MakeStatusPanelTemplate() {
    using namespace ids::status;
    // The inner status frame, y 68 to 123, lies within kStatusFrame, 59 to 172, so it must come
    // after it in the list or be covered. The error frame, 20 to 56, holds two rows: the button
    // and the number at 24, the message at 40.
    return Panel(ids::kIddStatusPanel,
                 {
                     Surface(kTitle, {8, 4, 160, 12}),
                     Surface(kErrorQueueFrame, {8, 20, 160, 36}),
                     Surface(kStatusFrame, {8, 59, 160, 113}),
                     Surface(kInnerStatusFrame, {11, 68, 152, 55}),
                     CentredLabel(kUnnamed, "Error", {12, 32, 28, 7}),
                     PushButton(kReadErrorQueue, "Read Error Queue", {44, 24, 71, 12}),
                     Label(kUnnamed, "Num", {117, 26, 16, 8}),
                     Surface(kErrorNumber, {136, 24, 28, 12}),
                     Label(kUnnamed, "Message", {12, 42, 30, 8}),
                     ReadOnlyEdit(kErrorMessage, {45, 40, 118, 13}),
                     PushButton(kReadStatus, "Read Status", {20, 74, 69, 12}),
                     PushButton(kClearStatus, "Clear Status", {94, 74, 61, 13}),
                     Label(kUnnamed, "Status Byte", {41, 100, 36, 9}),
                     ReadOnlyEdit(kStatusByte, {81, 98, 58, 13}),
                 });
}

} // namespace resources::templates
