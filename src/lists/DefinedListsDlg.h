#pragma once

#include "platform/gui/Dialog.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// "Currently Defined Lists": the names of the segments or sequences the instrument holds,
// shown sorted. Its table has room for 50 names of 11 characters: further names are dropped
// and longer ones cut, so nothing is written beyond it.
class CDefinedListsDlg final : public gui::Dialog {
public:
    static constexpr int kMaxNames = 50;
    static constexpr std::size_t kMaxNameLength = 11;

    CDefinedListsDlg();
    ~CDefinedListsDlg() override;

    // Stores the names in the order given; the list box sorts them when the dialog opens.
    void SetNames(std::span<const std::string> names);
    int NameCount() const { return count_; }

private:
    bool OnInitDialog() override;

    std::array<std::array<char, kMaxNameLength + 1>, kMaxNames> names_{};
    int count_ = 0;
};

// Splits the catalog into names and, when there is at least one, shows them in the dialog,
// owned by the main window.
void ShowDefinedLists(std::string_view catalog);
