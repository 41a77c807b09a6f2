// Feeds arbitrary text to Emulated mode as a recalled setup: every line through the header
// matcher and the emulated instrument's SCPI. Nothing may crash or read outside the text, and
// a header the matcher takes names exactly one setting.
#include "instrument/ScpiLine.h"
#include "setups/EmulatedInstrument.h"
#include "setups/ScpiHeaderPattern.h"
#include "setups/SetupFile.h"
#include "setups/SetupTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CEmulatedInstrument instrument;
    setup::RecallSetup(instrument, text, "Time Out !");

    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view header = scpi_line::Header(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        int matches = 0;
        for (const setup::SettingRow& row : setup::SettingRows()) {
            matches += scpi_header::Matches(row.pattern, header) ? 1 : 0;
        }
        if (matches > 1) {
            std::abort();
        }
    }
    return 0;
}
