/*
 * Copies a bitmap pixel by pixel into a 32-bit Qt image once its size and pixel count have been
 * checked.
 */
#include "platform/qt/BitmapImage.h"

#include <cstddef>

namespace qtgui {

QImage ToQImage(const gui::Bitmap& bitmap) {
    // The signs are tested first, since a negative size cast to size_t would turn huge; the
    // product in size_t cannot overflow int.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() <
            static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        return {};
    }
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            const gui::Color color = bitmap.At(x, y);
            line[x] = qRgb(color.red, color.green, color.blue);
        }
    }
    return image;
}

} // namespace qtgui
