/*
 * Makes text fit the width a widget has for it, by closing up the letter spacing or by breaking it
 * into lines. FitText does the whole job for a control: it picks the text that needs most room,
 * asks the widget's style how much room there is, condenses the font and sets it. The measuring,
 * condensing and wrapping functions keep no state and also serve code that paints its own text.
 */
#include "platform/qt/TextFit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>
#include <algorithm>

namespace qtgui {
namespace {

// A font whose spacing was never set answers 0 per cent: the face's own.
int SpacingOf(const QFont& font) {
    const int spacing = static_cast<int>(font.letterSpacing());
    // Absolute spacing is in pixels, not per cent, so it counts as 100 here.
    return font.letterSpacingType() == QFont::PercentageSpacing && spacing > 0 ? spacing : 100;
}

QStyleOptionButton ButtonOption(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return option;
}

// The title of a group box starts a few pixels in from its frame and ends as far before the
// other side.
int GroupTitleRoom(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // The label's left offset is taken off both sides: a box 200 wide with its label at 9 leaves
    // 182.
    const int inset = std::max(0, label.left());
    return box.width() - 2 * inset;
}

int ComboFieldRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    // The closed box draws its entry one pixel in from each side of the field.
    return field.width() - 2;
}

// The text the widget must show whole on one line, and the widest of a combo box's entries.
QString WidestText(const QWidget& widget, const QFont& font) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        return box->title();
    }
    // Starts empty with width 0, so the first of several equally wide entries wins. An empty combo
    // box or another kind of widget yields an empty string.
    QString widest;
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        for (int item = 0; item < combo->count(); ++item) {
            if (TextWidth(font, combo->itemText(item)) > TextWidth(font, widest)) {
                widest = combo->itemText(item);
            }
        }
    }
    return widest;
}

} // namespace

// Drops mnemonic marks: "&File" becomes "File" and "A && B" becomes "A & B". A lone ampersand at
// the very end stays.
QString ShownText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text[i]);
    }
    return shown;
}

int TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

QFont FittedFont(const QFont& font, const QString& text, int room) {
    QFont fitted = font;
    const int width = TextWidth(font, text);
    if (width <= room) {
        return fitted;
    }
    // Widths do not shrink exactly in proportion (letters land on whole pixels): start from
    // the proportional guess and close up until it fits.
    const int normal = SpacingOf(font);
    // With normal spacing 100, a width of 120 and room for 100, the guess is 100 * 100 / 120 = 83,
    // unless the limit is higher; the loop then tries 83, 82 and so on. At kClosestSpacing it
    // gives up, so the result may still be too wide and callers measure again. The clamp needs
    // kClosestSpacing to be no greater than normal.
    int spacing =
        std::clamp(normal * std::max(room, 0) / std::max(width, 1), kClosestSpacing, normal);
    for (;; --spacing) {
        fitted.setLetterSpacing(QFont::PercentageSpacing, spacing);
        if (spacing <= kClosestSpacing || TextWidth(fitted, text) <= room) {
            return fitted;
        }
    }
}

QStringList WrappedLines(const QFont& font, const QString& text, int width) {
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's start and length are read, since it decides
            // how much text the line takes and where the next one begins. Breaks fall between
            // words, so a single word wider than the box still runs over.
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty()) {
            lines.append(QString());
        }
    }
    return lines;
}

int TextRoom(const QWidget& widget) {
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        return GroupTitleRoom(*box);
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        return ComboFieldRoom(*combo);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        const QStyleOptionButton option = ButtonOption(*button);
        // The contents of a check box leave out its indicator, which takes part of the widget's
        // width.
        const QStyle::SubElement contents = button->inherits("QCheckBox")
                                                ? QStyle::SE_CheckBoxContents
                                                : QStyle::SE_PushButtonContents;
        return button->style()->subElementRect(contents, &option, button).width();
    }
    return widget.width();
}

// font should be the uncondensed one: passing the widget's own font after an earlier call would
// start from spacing that is already closed up, and a shorter text would never widen again.
void FitText(QWidget& widget, const QFont& font) {
    const QString text = ShownText(WidestText(widget, font));
    const int room = TextRoom(widget);
    const QFont fitted = FittedFont(font, text, room);
    widget.setFont(fitted);
    if (!qobject_cast<const QComboBox*>(&widget)) {
        widget.setToolTip(TextWidth(fitted, text) > room ? text : QString());
    }
}

} // namespace qtgui
