#pragma once

#include "platform/gui/Geometry.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

namespace qtgui {

// The class library's texts are UTF-8 byte strings; Qt's are UTF-16.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStdString(const QString& text) {
    return text.toStdString();
}

inline QColor ToQColor(gui::Color color) {
    return QColor(color.red, color.green, color.blue);
}
inline gui::Color ToColor(const QColor& color) {
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

// gui rectangles exclude right and bottom, as QRect's width and height do.
inline QRect ToQRect(gui::Rect rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}
inline gui::Rect ToRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

} // namespace qtgui
