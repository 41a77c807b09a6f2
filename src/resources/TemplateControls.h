/*
 * Turns short calls into filled-in control and dialog templates. The control helpers differ in
 * kind and style flags and all end in Control, directly or through Label or Edit; Panel and Popup
 * then wrap a finished list of controls into a dialog. Nothing is created on screen here: the
 * results are plain values, which the catalog stores.
 */
#pragma once

// Builders for the controls of the dialog templates, so each template reads like its resource
// script: one line per control with its id, place and size in dialog units. Internal to the
// resources library.

#include "platform/gui/Templates.h"

#include <string>
#include <utility>
#include <vector>

namespace resources::templates {

// Several controls of one dialog may share this id, so it cannot be used to find a particular one.
inline constexpr int kUnnamed = -1;
// Panels are square. On the list panels a frame at x 8 with width 164 ends at 172, leaving the
// same margin of 8 on the right.
inline constexpr int kPanelSize = 180;
inline constexpr int kSpinArrowsWidth = 10;
// Matches the height of 12 that counter rows give their edit box, so box and arrows line up.
inline constexpr int kSpinArrowsHeight = 12;

// An aggregate, so callers can write {8, 161, 61, 14}; the order is x, y, width, height.
struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Fields not set here, such as resourceId, keep the defaults of gui::ControlTemplate.
inline gui::ControlTemplate Control(int id, gui::ControlKind kind, Place place, std::string text,
                                    std::uint32_t style) {
    gui::ControlTemplate control;
    control.id = id;
    control.kind = kind;
    control.x = place.x;
    control.y = place.y;
    control.width = place.width;
    control.height = place.height;
    control.text = std::move(text);
    control.style = style;
    return control;
}

// Static text; left aligned unless a style says otherwise.
inline gui::ControlTemplate Label(int id, std::string text, Place place,
                                  std::uint32_t style = gui::style::kNone) {
    return Control(id, gui::ControlKind::Label, place, std::move(text), style);
}

inline gui::ControlTemplate CentredLabel(int id, std::string text, Place place) {
    return Label(id, std::move(text), place, gui::style::kAlignCenter);
}

inline gui::ControlTemplate RightLabel(int id, std::string text, Place place) {
    return Label(id, std::move(text), place, gui::style::kAlignRight);
}

// An empty static that a frame, title strip, display box or bitmap object paints.
inline gui::ControlTemplate Surface(int id, Place place) {
    return Label(id, "", place);
}

inline gui::ControlTemplate PushButton(int id, std::string text, Place place) {
    return Control(id, gui::ControlKind::PushButton, place, std::move(text), gui::style::kTabStop);
}

// Differs from PushButton only by the default-button flag.
inline gui::ControlTemplate DefaultButton(int id, std::string text, Place place) {
    return Control(id, gui::ControlKind::PushButton, place, std::move(text),
                   gui::style::kTabStop | gui::style::kDefaultButton);
}

// Value buttons, toggles and the lamp: the control object attached to them draws them.
inline gui::ControlTemplate OwnerDrawn(int id, Place place, std::string text = "") {
    return Control(id, gui::ControlKind::OwnerDrawButton, place, std::move(text),
                   gui::style::kTabStop);
}

// The lamp: drawn by its object, takes no focus.
inline gui::ControlTemplate Indicator(int id, Place place) {
    return Control(id, gui::ControlKind::OwnerDrawButton, place, "", gui::style::kNone);
}

// The style is added to the tab stop and cannot remove it.
inline gui::ControlTemplate CheckBox(int id, std::string text, Place place,
                                     std::uint32_t style = gui::style::kNone) {
    return Control(id, gui::ControlKind::CheckBox, place, std::move(text),
                   gui::style::kTabStop | style);
}

// Takes no id: a group box made here is always kUnnamed and cannot be addressed by code.
inline gui::ControlTemplate GroupBox(std::string text, Place place) {
    return Control(kUnnamed, gui::ControlKind::GroupBox, place, std::move(text), gui::style::kNone);
}

// The box starts empty, and the caller's style only adds to the three fixed flags.
inline gui::ControlTemplate Edit(int id, Place place, std::uint32_t style = gui::style::kNone) {
    return Control(id, gui::ControlKind::Edit, place, "",
                   gui::style::kBorder | gui::style::kAutoHScroll | gui::style::kTabStop | style);
}

// Keeps the border and the tab stop of Edit, so the box can still take the focus.
inline gui::ControlTemplate ReadOnlyEdit(int id, Place place) {
    return Edit(id, place, gui::style::kReadOnly);
}

// The height is the list's dropped height.
inline gui::ControlTemplate DropDownList(int id, Place place,
                                         std::uint32_t style = gui::style::kNone) {
    return Control(id, gui::ControlKind::DropDownList, place, "",
                   gui::style::kVScroll | gui::style::kTabStop | style);
}

// Unlike DropDownList it adds horizontal scrolling and takes no extra style.
inline gui::ControlTemplate DropDown(int id, Place place) {
    return Control(id, gui::ControlKind::DropDown, place, "",
                   gui::style::kVScroll | gui::style::kAutoHScroll | gui::style::kTabStop);
}

// Only the position is free. A counter row puts the arrows at x 91, where its edit box ends (71 +
// 20), and they reach to 101, short of the right-hand control at 108. They are no tab stop.
inline gui::ControlTemplate SpinArrows(int id, int x, int y) {
    return Control(id, gui::ControlKind::VerticalScrollBar,
                   Place{x, y, kSpinArrowsWidth, kSpinArrowsHeight}, "", gui::style::kNone);
}

// The icon's own id goes into resourceId, while the control itself stays unnamed.
inline gui::ControlTemplate Icon(int iconId, Place place) {
    auto control = Control(kUnnamed, gui::ControlKind::Icon, place, "", gui::style::kNone);
    control.resourceId = iconId;
    return control;
}

// Makes a visible child dialog of the fixed size. Its position is left at the template's default.
inline gui::DialogTemplate Panel(int id, std::vector<gui::ControlTemplate> controls) {
    gui::DialogTemplate panel;
    panel.id = id;
    panel.kind = gui::DialogKind::Child;
    panel.width = kPanelSize;
    panel.height = kPanelSize;
    panel.visible = true;
    panel.controls = std::move(controls);
    return panel;
}

// Unlike Panel, this takes its position and size from the caller and leaves the visible flag at
// its default.
inline gui::DialogTemplate Popup(int id, std::string caption, Place place,
                                 std::vector<gui::ControlTemplate> controls) {
    gui::DialogTemplate popup;
    popup.id = id;
    popup.kind = gui::DialogKind::Popup;
    popup.caption = std::move(caption);
    popup.x = place.x;
    popup.y = place.y;
    popup.width = place.width;
    popup.height = place.height;
    popup.controls = std::move(controls);
    return popup;
}

// One builder per template; the catalog in DialogTemplates.cpp collects them.
gui::DialogTemplate MakeAboutTemplate();
// A new builder needs a declaration here and an entry in the catalog's list; without the entry,
// DialogResource throws for its id.
gui::DialogTemplate MakeSelectInstrumentTemplate();
gui::DialogTemplate MakeRealNumberTemplate();
gui::DialogTemplate MakeIntNumberTemplate();
gui::DialogTemplate MakeDefinedListsTemplate();
gui::DialogTemplate MakeWaveformTemplate();
gui::DialogTemplate MakeMainPanelTemplate();
gui::DialogTemplate MakeFreqPanelTemplate();
gui::DialogTemplate MakeModPanelTemplate();
gui::DialogTemplate MakeOutpAmpPanelTemplate();
gui::DialogTemplate MakeStatusPanelTemplate();
gui::DialogTemplate MakeSegListPanelTemplate();
gui::DialogTemplate MakeSeqListPanelTemplate();
gui::DialogTemplate MakeFreqListPanelTemplate();
gui::DialogTemplate MakeIoTraceTemplate();
gui::DialogTemplate MakeWaveformBuilderTemplate();

} // namespace resources::templates
