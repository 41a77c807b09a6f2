#pragma once

#include "platform/qt/QtControlPeer.h"

class QComboBox;
class QListWidget;

namespace qtgui {

// Drop-down lists and drop-downs. Qt's list is kept in step with the control's entries and
// selection (sorting is the control's); only the operator's choices are reported.
class ComboBoxPeer : public QtControlPeer {
public:
    // rect: the template's place, whose height includes the dropped list.
    ComboBoxPeer(gui::Control& control, QWidget* parent, QRect rect);

protected:
    void Show(gui::ControlChange change) override;

private:
    void CondenseToFit();

    // What the style keeps free around the shown entry inside its field, and how far an entry
    // may be condensed (per cent of its width).
    static constexpr int kLabelMargin = 4;
    static constexpr int kNarrowestStretch = 85;

    QComboBox* combo_;
};

class ListBoxPeer : public QtControlPeer {
public:
    ListBoxPeer(gui::Control& control, QWidget* parent);

protected:
    void Show(gui::ControlChange change) override;

private:
    // Every entry of a list that scrolls across takes the widest entry's width.
    void WidenToTheWidestEntry();

    QListWidget* list_;
    bool scrollsAcross_ = false;
};

} // namespace qtgui
