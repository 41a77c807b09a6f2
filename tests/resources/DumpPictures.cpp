// Writes the program's pictures, and a sketch of every dialog template's layout, as PNG files
// into the folder given on the command line, so they can be looked at.

#include "LayoutChecks.h"
#include "PngWriter.h"
#include "resources/Bitmaps.h"
#include "resources/Canvas.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Each picture enlarged, so single pixels can be judged.
gui::Bitmap Enlarged(const gui::Bitmap& bitmap, int factor) {
    gui::Bitmap big;
    big.width = bitmap.width * factor;
    big.height = bitmap.height * factor;
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            // Integer division repeats each source pixel: with factor 6, columns 0 to 5 all read
            // source column 0. Pixels are appended row by row, so y has to stay the outer loop.
            big.pixels.push_back(bitmap.At(x / factor, y / factor));
        }
    }
    return big;
}

// Outline colour by kind of control. Related kinds share one; labels, icons, check boxes and other
// kinds without a case get grey.
gui::Color KindColor(gui::ControlKind kind) {
    switch (kind) {
    case gui::ControlKind::PushButton:
        return {40, 90, 200};
    case gui::ControlKind::OwnerDrawButton:
        return {200, 60, 160};
    case gui::ControlKind::GroupBox:
        return {30, 140, 30};
    case gui::ControlKind::Edit:
    case gui::ControlKind::ListBox:
        return {220, 120, 0};
    case gui::ControlKind::DropDownList:
    case gui::ControlKind::DropDown:
        return {0, 150, 170};
    case gui::ControlKind::VerticalScrollBar:
        return {120, 60, 20};
    default:
        return {90, 90, 90};
    }
}

// Control outlines at 3 pixels per dialog unit, each text as a bar as wide as it is estimated
// to be, so a text that would not fit shows.
gui::Bitmap Sketch(const gui::DialogTemplate& dialog) {
    constexpr int kScale = 3;
    resources::art::Canvas canvas(dialog.width * kScale, dialog.height * kScale, {236, 236, 236});
    for (const auto& control : dialog.controls) {
        // The box of the closed control: a drop-down's template height includes its opened list
        // and would cover its neighbours.
        const auto box = layout::ClosedBox(control);
        const double left = box.left * kScale;
        const double top = box.top * kScale;
        const double right = box.right * kScale;
        const double bottom = box.bottom * kScale;
        canvas.StrokeRoundedRect(left, top, right, bottom, 0.5, 1, KindColor(control.kind));
        if (control.text.empty() || control.kind == gui::ControlKind::OwnerDrawButton) {
            continue;
        }
        const double width =
            (layout::TextWidth(control.text) + layout::TextMargin(control.kind) / 2.0) * kScale;
        const double lines = layout::LineCount(control.text);
        // A group's caption sits on its top edge; other texts start 3 pixels lower. Each line
        // counts as 6 dialog units, so a two-line text gives a bar of 2 * 6 * 3 = 36 pixels.
        const double barTop = control.kind == gui::ControlKind::GroupBox ? top : top + 3;
        canvas.FillRoundedRect(left + 3, barTop, left + 3 + width, barTop + lines * 6 * kScale, 1,
                               {160, 160, 200});
    }
    return canvas.Take();
}

// Reports a failed write and returns false instead of ending the program, so the caller can go on
// with the remaining pictures.
bool Save(const gui::Bitmap& bitmap, const std::filesystem::path& path) {
    if (!png::Write(bitmap, path.string())) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

// Exits with 0 if everything was written, 1 if at least one file failed and 2 if the folder
// argument is missing or there are too many.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creates missing parent folders too and accepts a folder that already exists; other failures
    // throw.
    std::filesystem::create_directories(folder);
    namespace ids = resources::ids;
    const struct {
        const gui::Bitmap& bitmap;
        const char* name;
    } pictures[] = {
        {resources::BitmapResource(ids::kIdbMakerLogo), "bitmap104-maker-logo"},
        {resources::BitmapResource(ids::kIdbPlugAndPlayLogo), "bitmap105-vxiplugandplay"},
        {resources::IconResource(ids::kIdiApplication), "icon2-application"},
    };
    bool ok = true;
    for (const auto& picture : pictures) {
        // With &= the right side always runs, so one failed file doesn't keep the later ones from
        // being written. A && would skip them.
        ok &= Save(picture.bitmap, folder / (std::string(picture.name) + ".png"));
        ok &= Save(Enlarged(picture.bitmap, 6), folder / (std::string(picture.name) + "-x6.png"));
    }
    for (const int id : resources::DialogResourceIds()) {
        ok &= Save(Sketch(resources::DialogResource(id)),
                   folder / ("layout" + std::to_string(id) + ".png"));
    }
    return ok ? 0 : 1;
}
