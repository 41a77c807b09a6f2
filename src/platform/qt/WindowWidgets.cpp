/*
 * Finds the Qt widget behind a toolkit window by casting the window to its kind, then that
 * window's peer to the matching Qt class; a failed cast at either step ends in null.
 */
#include "platform/qt/WindowWidgets.h"

#include "platform/gui/Dialog.h"
#include "platform/gui/FrameWindow.h"
#include "platform/qt/QtDialogPeer.h"
#include "platform/qt/QtFramePeer.h"

namespace qtgui {

QWidget* ClientWidgetOf(gui::Window* window) {
    if (auto* frame = dynamic_cast<gui::FrameWindow*>(window)) {
        if (auto* peer = dynamic_cast<QtFramePeer*>(frame->Peer())) {
            return peer->Client();
        }
    } else if (auto* dialog = dynamic_cast<gui::Dialog*>(window)) {
        if (auto* peer = dynamic_cast<QtDialogPeer*>(dialog->Peer())) {
            return peer->Widget();
        }
    }
    return nullptr;
}

QWidget* OwnerWidgetOf(gui::Window* window) {
    QWidget* client = ClientWidgetOf(window);
    // QWidget::window() answers the widget itself when it is already top-level.
    return client != nullptr ? client->window() : nullptr;
}

} // namespace qtgui
