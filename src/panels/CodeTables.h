#pragma once

#include "panels/PanelDialog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Tables whose row position is a code: the position in a drop-down list or a token table.

// The row of the code, or nullptr for a code outside the table (-1 for an unrecognised reply).
template <class Row, std::size_t N>
const Row* RowOfCode(const std::array<Row, N>& table, int16_t code) {
    if (code < 0 || static_cast<std::size_t>(code) >= N) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(code)];
}

// A drop-down list entry for each row, with the row's string id, in code order.
template <class Row, std::size_t N>
std::vector<ListEntry> ListEntriesOf(const std::array<Row, N>& table) {
    std::vector<ListEntry> entries;
    for (std::size_t code = 0; code < N; ++code) {
        entries.push_back({table[code].stringId, static_cast<int16_t>(code)});
    }
    return entries;
}
