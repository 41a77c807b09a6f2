#include "platform/qt/ListPeers.h"

#include "platform/gui/Control.h"
#include "platform/qt/Conversions.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/EditPeer.h"
#include "platform/qt/TextFit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace qtgui {
namespace {

QStringList ItemTexts(const gui::Control& control) {
    QStringList texts;
    std::string text;
    for (int position = 0; position < control.Count(); ++position) {
        control.ItemText(position, text);
        texts.append(ToQString(text));
    }
    return texts;
}

} // namespace

ComboBoxPeer::ComboBoxPeer(gui::Control& control, QWidget* parent, QRect rect)
    : QtControlPeer(control, new QComboBox(parent)), combo_(static_cast<QComboBox*>(Widget())) {
    const bool editable = control.Kind() == gui::ControlKind::DropDown;
    combo_->setEditable(editable);
    // Entries are the control's to add; Enter in the edit field must not add one.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // The closed box is as high as the dialog manager makes it (the font's height and its
    // frame); the template's height is the box with its list dropped.
    const int lineHeight = QFontMetrics(parent->font()).height();
    const int boxHeight = std::min(rect.height(), lineHeight + 8);
    combo_->setGeometry(rect.x(), rect.y(), rect.width(), boxHeight);
    combo_->setMaxVisibleItems(std::max(1, (rect.height() - boxHeight - 2) / lineHeight));

    QObject::connect(combo_, &QComboBox::activated, Context(),
                     [&control](int position) { control.OperatorSelect(position); });
    if (editable) {
        QObject::connect(
            combo_->lineEdit(), &QLineEdit::textEdited, Context(),
            [&control](const QString& text) { control.OperatorType(ToStdString(text)); });
    }
}

void ComboBoxPeer::Show(gui::ControlChange change) {
    const QSignalBlocker blocker(combo_);
    switch (change) {
    case gui::ControlChange::Items:
        combo_->clear();
        combo_->addItems(ItemTexts(Control()));
        FitText(*combo_, DialogFont());
        combo_->setCurrentIndex(Control().Selection());
        CondenseToFit();
        break;
    case gui::ControlChange::Selection:
        combo_->setCurrentIndex(Control().Selection());
        break;
    case gui::ControlChange::Text:
        if (combo_->isEditable() && combo_->currentText() != ToQString(Control().Text())) {
            combo_->setEditText(ToQString(Control().Text()));
        }
        break;
    case gui::ControlChange::EditSelection:
        if (combo_->isEditable()) {
            SelectEditText(*combo_->lineEdit(), Control().EditSelectionStart(),
                           Control().EditSelectionEnd());
        }
        break;
    default:
        break;
    }
}

// An entry the substitute font makes a little wider than the box the template gives is drawn
// condensed, as labels are, rather than cut off by the arrow.
void ComboBoxPeer::CondenseToFit() {
    QFont font = combo_->font();
    font.setStretch(QFont::Unstretched);
    QStyleOptionComboBox option;
    option.initFrom(combo_);
    option.editable = combo_->isEditable();
    const int room =
        combo_->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo_)
            .width() -
        kLabelMargin;
    int widest = 0;
    const QFontMetrics metrics(font);
    for (int position = 0; position < combo_->count(); ++position) {
        widest = std::max(widest, metrics.horizontalAdvance(combo_->itemText(position)));
    }
    if (widest > room && room > 0) {
        font.setStretch(std::max(kNarrowestStretch, 100 * room / widest));
    }
    combo_->setFont(font);
}

ListBoxPeer::ListBoxPeer(gui::Control& control, QWidget* parent)
    : QtControlPeer(control, new QListWidget(parent)), list_(static_cast<QListWidget*>(Widget())) {
    const std::uint32_t style = control.Style();
    if ((style & gui::style::kBorder) == 0) {
        list_->setFrameShape(QFrame::NoFrame);
    }
    list_->setVerticalScrollBarPolicy((style & gui::style::kVScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
    scrollsAcross_ = (style & gui::style::kHScroll) != 0;
    list_->setHorizontalScrollBarPolicy(scrollsAcross_ ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOff);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    if (scrollsAcross_) {
        list_->setTextElideMode(Qt::ElideNone);
    }
    QListWidget* list = list_;
    // Programmatic changes are made with the signals blocked, so this is the operator's.
    QObject::connect(list_, &QListWidget::currentRowChanged, Context(), [&control](int row) {
        if (row >= 0) {
            control.OperatorSelect(row);
        }
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, Context(),
                     [&control, list](QListWidgetItem* item) {
                         control.OperatorDoubleClickItem(list->row(item));
                     });
}

void ListBoxPeer::Show(gui::ControlChange change) {
    const QSignalBlocker blocker(list_);
    switch (change) {
    case gui::ControlChange::Items:
        list_->clear();
        list_->addItems(ItemTexts(Control()));
        if (scrollsAcross_) {
            WidenToTheWidestEntry();
        }
        [[fallthrough]];
    case gui::ControlChange::Selection:
        list_->setCurrentRow(Control().Selection());
        if (Control().Selection() < 0) {
            list_->clearSelection();
        }
        break;
    default:
        break;
    }
}

// Uniform sizes, which keep a long list quick to fill, take every entry's size from the first:
// the first gets the widest entry's width, so that each shows whole and the list scrolls to it.
void ListBoxPeer::WidenToTheWidestEntry() {
    constexpr int kWideCharacterRoom = 4;
    if (list_->count() == 0) {
        return;
    }
    // Measuring every entry would cost more than the list itself: the longest text, with room
    // for a few wider characters, stands for the widest.
    int longest = 0;
    for (int row = 1; row < list_->count(); ++row) {
        if (list_->item(row)->text().size() > list_->item(longest)->text().size()) {
            longest = row;
        }
    }
    const QFontMetrics metrics(list_->font());
    const int widest = metrics.horizontalAdvance(list_->item(longest)->text()) +
                       kWideCharacterRoom * metrics.averageCharWidth();
    QSize hint = list_->sizeHintForIndex(list_->model()->index(0, 0));
    const int margin =
        list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    hint.setWidth(std::max(hint.width(), widest + 2 * margin));
    list_->item(0)->setSizeHint(hint);
}

} // namespace qtgui
