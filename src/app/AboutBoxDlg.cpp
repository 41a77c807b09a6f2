/*
 * Fills the About box with two revision lines read from the instrument when the dialog opens.
 * OnInitDialog keeps the texts in members, which DriverLine and FirmwareLine return, and
 * OnControlColors paints the two lines blue.
 */
#include "app/AboutBoxDlg.h"

#include "app/SfpApp.h"
#include "instrument/Instrument.h"
#include "instrument/InstrumentError.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

namespace {

namespace ids = resources::ids;

// A std::string must not be built from a null pointer, so a missing revision becomes an empty
// text.
std::string TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

CAboutBoxDlg::CAboutBoxDlg(CSfpApp& app)
    : gui::Dialog(resources::DialogResource(ids::kIddAbout)), app_(app) {}

bool CAboutBoxDlg::OnInitDialog() {
    gui::Dialog::OnInitDialog();
    try {
        driverLine_ = "Driver version is: " + TextOrEmpty(app_.Instrument().GetDriverRevision());
        firmwareLine_ = "Instrument firmware version is: " +
                        TextOrEmpty(app_.Instrument().GetFirmwareRevision());
    } catch (const CInstrumentError&) {
        // A failed read leaves its own line empty; a driver line already read is still shown.
        app_.ReportError(app_.Instrument().GetLastStatus());
    }
    Item(ids::about::kDriverLine).SetText(driverLine_);
    Item(ids::about::kFirmwareLine).SetText(firmwareLine_);
    Item(gui::kIdOk).SetFocus();
    return false;
}

gui::ControlColors CAboutBoxDlg::OnControlColors(const gui::Control& control) const {
    gui::ControlColors colors = gui::Dialog::OnControlColors(control);
    if (control.Id() == ids::about::kDriverLine || control.Id() == ids::about::kFirmwareLine) {
        colors.text = {0, 0, 255};
    }
    return colors;
}
