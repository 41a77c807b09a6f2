#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gui {

// Dialogs are described by templates: controls with ids, kinds, places and sizes in dialog
// units and styles, as resource files describe them.
enum class ControlKind {
    PushButton,      // text button; style DefaultButton makes it the default
    OwnerDrawButton, // a button drawn by the control object attached to it
    CheckBox,        // automatic check box
    GroupBox,        // a frame with a caption around other controls
    Label,           // static text; also the surface of owner-painted statics (frames, bitmaps)
    Icon,            // static showing icon resourceId
    Edit,            // single-line edit field
    DropDownList,    // combo box whose list is chosen from, no edit field
    DropDown,        // combo box with an edit field
    ListBox,
    VerticalScrollBar // used as a pair of spin arrows
};

// Style bits of a control; the kinds they apply to are named.
namespace style {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kHidden = 1u << 0;            // not visible when created
inline constexpr std::uint32_t kDisabled = 1u << 1;          // disabled when created
inline constexpr std::uint32_t kTabStop = 1u << 2;           //
inline constexpr std::uint32_t kBorder = 1u << 3;            // Edit, ListBox, Label
inline constexpr std::uint32_t kSorted = 1u << 4;            // DropDownList, DropDown, ListBox
inline constexpr std::uint32_t kVScroll = 1u << 5;           // lists
inline constexpr std::uint32_t kReadOnly = 1u << 6;          // Edit
inline constexpr std::uint32_t kAutoHScroll = 1u << 7;       // Edit, DropDown
inline constexpr std::uint32_t kAlignLeft = 1u << 8;         // Label, Edit (default for both)
inline constexpr std::uint32_t kAlignCenter = 1u << 9;       // Label, Edit
inline constexpr std::uint32_t kAlignRight = 1u << 10;       // Label, Edit
inline constexpr std::uint32_t kNoWordWrap = 1u << 11;       // Label: one line, cut at the right
inline constexpr std::uint32_t kNoPrefix = 1u << 12;         // Label: "&" is shown as typed
inline constexpr std::uint32_t kTextLeft = 1u << 13;         // CheckBox: text left of the box
inline constexpr std::uint32_t kDefaultButton = 1u << 14;    // PushButton
inline constexpr std::uint32_t kNotify = 1u << 15;           // ListBox, Label: send notifications
inline constexpr std::uint32_t kNoIntegralHeight = 1u << 16; // ListBox
inline constexpr std::uint32_t kSunken = 1u << 17;           // Label, Icon: sunken client edge
inline constexpr std::uint32_t kHScroll = 1u << 18; // ListBox: scrolls entries wider than it
} // namespace style

struct ControlTemplate {
    int id = -1; // -1 for controls the code never addresses
    ControlKind kind = ControlKind::Label;
    int x = 0; // dialog units
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    std::uint32_t style = style::kNone;
    int resourceId = 0; // Icon: the icon group shown
};

enum class DialogKind {
    Child, // a panel: visible child window without caption, placed at the parent's origin
    Popup  // modal or modeless window with caption, close box and dialog frame
};

struct DialogTemplate {
    int id = 0;
    DialogKind kind = DialogKind::Popup;
    std::string caption;
    int x = 0; // dialog units; Popup only
    int y = 0;
    int width = 0;
    int height = 0;
    bool visible = true; // Popup created hidden when false
    std::string fontName = "MS Sans Serif";
    int fontPointSize = 8;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Find(int controlId) const {
        for (const auto& control : controls) {
            if (control.id == controlId) {
                return &control;
            }
        }
        return nullptr;
    }
};

// A menu bar: popups with items; an item with command id 0 and empty text is a separator.
struct MenuItem {
    std::string text; // "&" marks the access key
    int commandId = 0;
    std::vector<MenuItem> items; // the items of a popup; empty for a command item
};

struct Menu {
    int id = 0;
    std::vector<MenuItem> popups;
};

} // namespace gui
