/*
 * Builds the peer that fits a control's kind, then places its widget and sets how it takes the
 * focus. The peer constructors run first, so the geometry and focus policy set at the end override
 * what they chose, except for the kinds that are deliberately left out.
 */
#include "platform/qt/ControlPeerFactory.h"

#include "platform/gui/Control.h"
#include "platform/qt/ButtonPeers.h"
#include "platform/qt/EditPeer.h"
#include "platform/qt/ListPeers.h"
#include "platform/qt/SpinPeer.h"
#include "platform/qt/StaticPeer.h"

namespace qtgui {

std::unique_ptr<QtControlPeer> CreateControlPeer(gui::Control& control, QWidget* dialogWidget,
                                                 const PeerContext& context) {
    const gui::ControlTemplate& templ = control.Template();
    // Template places are in dialog units; this converts them to pixels with the units of the
    // dialog's context.
    const QRect rect = ControlRect(context.units, templ.x, templ.y, templ.width, templ.height);
    std::unique_ptr<QtControlPeer> peer;
    bool takesFocus = true;
    // Every kind needs a case that creates a peer, because the pointer is dereferenced right after
    // the switch.
    switch (control.Kind()) {
    case gui::ControlKind::PushButton:
        peer = std::make_unique<PushButtonPeer>(control, dialogWidget);
        break;
    case gui::ControlKind::OwnerDrawButton:
        peer = std::make_unique<OwnerDrawPeer>(control, dialogWidget, context);
        takesFocus = false; // its own policy
        break;
    case gui::ControlKind::CheckBox:
        peer = std::make_unique<CheckBoxPeer>(control, dialogWidget);
        break;
    case gui::ControlKind::GroupBox:
        peer = std::make_unique<GroupBoxPeer>(control, dialogWidget);
        takesFocus = false;
        break;
    case gui::ControlKind::Label:
    case gui::ControlKind::Icon:
        peer = std::make_unique<StaticPeer>(control, dialogWidget, context);
        takesFocus = false;
        break;
    case gui::ControlKind::Edit:
        peer = std::make_unique<EditPeer>(control, dialogWidget);
        break;
    case gui::ControlKind::DropDownList:
    case gui::ControlKind::DropDown:
        // Combo boxes get the rectangle in their constructor and are left out of setGeometry
        // below, so their peer alone decides how to use it.
        peer = std::make_unique<ComboBoxPeer>(control, dialogWidget, rect);
        break;
    case gui::ControlKind::ListBox:
        peer = std::make_unique<ListBoxPeer>(control, dialogWidget);
        break;
    case gui::ControlKind::VerticalScrollBar:
        peer = std::make_unique<SpinPeer>(control, dialogWidget);
        break;
    }
    QWidget* widget = peer->Widget();
    if (control.Kind() != gui::ControlKind::DropDownList &&
        control.Kind() != gui::ControlKind::DropDown) {
        widget->setGeometry(rect);
    }
    // Owner-drawn buttons and group boxes set their own policy in their constructors, which must
    // not be overwritten here.
    if (takesFocus) {
        // A click focuses any control that takes input; Tab stops only where the template
        // says so.
        widget->setFocusPolicy((control.Style() & gui::style::kTabStop) != 0 ? Qt::StrongFocus
                                                                             : Qt::ClickFocus);
    }
    return peer;
}

} // namespace qtgui
