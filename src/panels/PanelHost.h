#pragma once

#include "platform/gui/Geometry.h"

#include <cstdint>
#include <string>

class CInstrument;
struct SharedSettings;

namespace gui {
class FrameWindow;
}

// What a panel reaches of the application around it: the instrument, the settings that outlive
// a panel dialog, the frame that holds the dialog and the connection the Main panel shows. The
// application implements it; panels never see the application itself.
class CPanelHost {
public:
    virtual CInstrument& Instrument() const = 0;
    virtual SharedSettings& Settings() = 0;
    // The user waveform INIT:IMMediate selects while the function is USER; empty for none.
    virtual const std::string& UserSequenceName() const = 0;
    // Shows an instrument failure: queued errors, "Time Out !" or the driver's message.
    virtual void ReportError(int32_t status) = 0;

    // The main window the panel dialogs are children of.
    virtual gui::FrameWindow& PanelFrame() = 0;

    virtual bool CompanionPresent() const = 0;
    // Upper case, without "::INSTR"; "?" until a resource was chosen.
    virtual const std::string& ResourceName() const = 0;
    virtual gui::Color ConnectionColor() const = 0;
    // The VISA slot in Live mode, else -1.
    virtual int32_t GetInstrumentSlot() const = 0;

protected:
    ~CPanelHost() = default;
};
