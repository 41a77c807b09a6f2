// k2260-icon-pngs FOLDER: writes the program's icon as the desktop's hicolor theme holds it,
// FOLDER/<N>x<N>/apps/k2260-sfp.png for each size the desktops ask for. The icon is drawn at
// 32 × 32 pixels; whole multiples keep its pixels sharp, other sizes are smoothed.
#include "platform/qt/BitmapImage.h"
#include "resources/Bitmaps.h"
#include "resources/ResourceIds.h"

#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: k2260-icon-pngs FOLDER\n", stderr);
        return 2;
    }
    // The icon is drawn on the dialogs' grey, which its corner shows; on a desktop that
    // background is transparent.
    QImage icon = qtgui::ToQImage(resources::IconResource(resources::ids::kIdiApplication))
                      .convertToFormat(QImage::Format_ARGB32);
    const QRgb background = icon.pixel(0, 0);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (icon.pixel(x, y) == background) {
                icon.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const Qt::TransformationMode mode =
            size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
        if (!QDir().mkpath(folder) || !scaled.save(folder + QStringLiteral("/k2260-sfp.png"))) {
            std::fprintf(stderr, "k2260-icon-pngs: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
