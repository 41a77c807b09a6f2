#pragma once

#include "platform/gui/Dialog.h"

#include <string>

class CSfpApp;

// Which program this is, what it needs, and the driver and firmware revisions it found.
class CAboutBoxDlg final : public gui::Dialog {
public:
    explicit CAboutBoxDlg(CSfpApp& app);

    const std::string& DriverLine() const { return driverLine_; }
    const std::string& FirmwareLine() const { return firmwareLine_; }

private:
    bool OnInitDialog() override;
    gui::ControlColors OnControlColors(const gui::Control& control) const override;

    CSfpApp& app_;
    std::string driverLine_;
    std::string firmwareLine_;
};
