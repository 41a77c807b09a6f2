#pragma once

#include "platform/gui/Dialog.h"

#include <optional>
#include <string>
#include <vector>

// Lets the operator choose one of the accepted VISA resources; the first is selected.
class CSelectInstrumentDlg final : public gui::Dialog {
public:
    explicit CSelectInstrumentDlg(std::vector<std::string> descriptors);

    // The descriptor chosen with OK.
    const std::optional<std::string>& Selected() const { return selected_; }

private:
    bool OnInitDialog() override;
    void OnOK() override;

    std::vector<std::string> descriptors_;
    std::optional<std::string> selected_;
};
