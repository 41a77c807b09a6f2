// The modal and modeless popup dialogs: About, Select Instrument, the two number entries, the
// Currently Defined Lists dialog and the waveform display.

#include "resources/ResourceIds.h"
#include "resources/TemplateControls.h"

namespace resources::templates {

namespace {
// Dialogs whose place the resource file leaves at the owner's origin.
constexpr int kAtOrigin = 0;
} // namespace

// Rectangles are x, y, width, height. This is the one popup here with a place of its own, (34,
// 22). The two lines under "Found:" start empty and have ids, so that code can set their text; the
// other labels are fixed and stay unnamed.
gui::DialogTemplate MakeAboutTemplate() {
    using namespace gui::style;
    // kNoPrefix on the driver line keeps the '&' of "VXIplug&play" as a character; without it the
    // label would drop the '&' and underline the 'p'.
    auto about =
        Popup(ids::kIddAbout, "About Corvena K2260 Sfp", {34, 22, 232, 147},
              {
                  Icon(ids::kIdiApplication, {4, 4, 20, 20}),
                  CentredLabel(kUnnamed, "Corvena K2260 Soft Front Panel", {32, 4, 160, 8}),
                  DefaultButton(ids::kIdOk, "OK", {196, 4, 32, 14}),
                  CentredLabel(kUnnamed, "VERSION: A.02.03", {4, 36, 224, 8}),
                  Label(kUnnamed, "VXIplug&play Driver revison required: A.02.01 or greater",
                        {24, 52, 183, 8}, kAlignLeft | kNoWordWrap | kNoPrefix),
                  CentredLabel(kUnnamed,
                               "Corvena K2260 firmware revison date code required: A.02.00 "
                               "or greater",
                               {4, 64, 224, 8}),
                  CentredLabel(kUnnamed, "VISA version required: 1.0 or greater", {4, 76, 224, 8}),
                  CentredLabel(kUnnamed, "Found:", {0, 90, 230, 8}),
                  CentredLabel(ids::about::kDriverLine, "", {0, 105, 230, 8}),
                  CentredLabel(ids::about::kFirmwareLine, "", {0, 120, 230, 8}),
              });
    return about;
}

gui::DialogTemplate MakeSelectInstrumentTemplate() {
    // The list holds no entries yet. Its height of 60, from 24 to 84, passes the buttons at 68
    // because, as in Windows templates, it counts the opened list.
    return Popup(ids::kIddSelectInstrument, "Select Instrument", {kAtOrigin, kAtOrigin, 186, 92},
                 {
                     DropDownList(ids::select::kResourceList, {24, 24, 140, 60}),
                     DefaultButton(ids::kIdOk, "OK", {28, 68, 50, 14}),
                     PushButton(ids::kIdCancel, "Cancel", {100, 68, 50, 14}),
                 });
}

gui::DialogTemplate MakeRealNumberTemplate() {
    // The range is label text only and the template checks nothing, so the limit has to be applied
    // where the edit box is read. The label has an id so that code can put another range there.
    return Popup(
        ids::kIddRealNumber, "Real Number Dialog", {kAtOrigin, kAtOrigin, 190, 122},
        {
            DefaultButton(ids::kIdOk, "OK", {15, 98, 50, 14}),
            PushButton(ids::kIdCancel, "Cancel", {114, 97, 50, 14}),
            Label(kUnnamed, "Enter a Real Number", {53, 9, 84, 8}),
            Label(ids::number::kRangeLabel, "Range (-1E18.0 to +1E18.0)", {16, 36, 146, 8}),
            Edit(ids::number::kValueEdit, {13, 68, 157, 13}),
        });
}

gui::DialogTemplate MakeIntNumberTemplate() {
    // Uses the same two ids::number ids as the real-number dialog, so one handler can serve both.
    // The text gives the range of a signed 16-bit integer, -2^15 to 2^15 - 1.
    return Popup(ids::kIddIntNumber, "Integer Number Dialog", {kAtOrigin, kAtOrigin, 215, 95},
                 {
                     DefaultButton(ids::kIdOk, "OK", {25, 73, 50, 14}),
                     PushButton(ids::kIdCancel, "Cancel", {130, 72, 50, 14}),
                     Label(kUnnamed, "Enter an Integer Number", {65, 7, 96, 8}),
                     Label(ids::number::kRangeLabel, "Range (-32768 to 32767)", {63, 24, 95, 8}),
                     Edit(ids::number::kValueEdit, {23, 45, 163, 13}),
                 });
}

gui::DialogTemplate MakeDefinedListsTemplate() {
    using namespace gui::style;
    // kSorted puts the names in text order, so a row's index says nothing about when it was added.
    // kNotify lets the owner hear of selections and double clicks, and kNoIntegralHeight keeps the
    // box at 84 units instead of shrinking it to whole rows.
    auto names = Control(ids::defined::kNameList, gui::ControlKind::ListBox, {10, 5, 112, 84}, "",
                         kSorted | kVScroll | kBorder | kNotify | kNoIntegralHeight | kTabStop);
    return Popup(ids::kIddDefinedLists, "Currently Defined Lists", {kAtOrigin, kAtOrigin, 188, 98},
                 {
                     std::move(names),
                     DefaultButton(ids::kIdOk, "OK", {132, 6, 50, 14}),
                 });
}

gui::DialogTemplate MakeWaveformTemplate() {
    // Held in a variable because visible is changed before the return. The labels line up with the
    // plot, which spans x 35 to 175 and y 5 to 155: the maximum starts at its top, the minimum at
    // 145 near its foot, and the X labels sit below it at 160.
    auto waveform = Popup(ids::kIddWaveform, "", {kAtOrigin, kAtOrigin, 180, 187},
                          {
                              OwnerDrawn(ids::waveform::kPlot, {35, 5, 140, 150}, "Button1"),
                              // The Y labels reach from the window's edge to the plot: a
                              // value such as -0.690151 is wider than 18 units.
                              RightLabel(ids::waveform::kYMaxLabel, "", {1, 5, 32, 10}),
                              RightLabel(ids::waveform::kYMinLabel, "", {1, 145, 32, 8}),
                              Label(ids::waveform::kXStartLabel, "", {35, 160, 18, 8}),
                              RightLabel(ids::waveform::kXEndLabel, "", {155, 160, 18, 8}),
                              DefaultButton(ids::kIdOk, "OK", {85, 170, 40, 14}),
                          });
    // Created hidden; Show Waveform shows it.
    waveform.visible = false;
    return waveform;
}

} // namespace resources::templates
