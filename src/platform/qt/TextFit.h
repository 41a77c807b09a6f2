#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace qtgui {

// The closest letters are set to fit a text in its control, in per cent of the face's own
// spacing; closer, the letters of the dialog font touch.
inline constexpr int kClosestSpacing = 88;

// The text as a control shows it: "&x" marks a mnemonic, "&&" is one ampersand.
QString ShownText(const QString& text);

// The pixels one line of text takes in the font.
int TextWidth(const QFont& font, const QString& text);

// The font to draw one line of text in `room` pixels: the font itself when the text fits,
// else the font with its letters set just close enough, at most to kClosestSpacing (which it
// answers when the text is too wide even so).
QFont FittedFont(const QFont& font, const QString& text, int room);

// The lines a text takes in `width` pixels: its own lines, each wrapped between words where it
// is wider. Labels set them one font height apart, as the dialog manager does.
QStringList WrappedLines(const QFont& font, const QString& text, int width);

// The pixels a control widget gives its one line of text: a button's contents, a check box's
// text beside its indicator, a group box's title, a combo box's field, a label's box.
int TextRoom(const QWidget& widget);

// Gives a button, check box or group box the font its text fits in, and the whole text as its
// tooltip when even that cuts it; gives a combo box the font its widest entry fits in.
void FitText(QWidget& widget, const QFont& font);

} // namespace qtgui
