// Feeds one instrument reply to every reply parser of the driver.
#include "ReplyParsing.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace k2260::driver;

// Parser results are mostly dropped: a crash or an abort is what counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    if (const auto value = ParseInteger(reply, SHRT_MIN, SHRT_MAX)) {
        if (*value < SHRT_MIN || *value > SHRT_MAX) {
            std::abort();
        }
    }
    ParseReal(reply);
    ParseErrorEntry(reply);
    FirmwareRevision(reply);
    std::array<char, 21> buffer;
    // CopyText is told of 20 bytes, so index 20 is a guard: it must still hold '#', and a NUL must
    // lie among the first 20.
    buffer.fill('#');
    CopyText(StripLineEnd(reply), buffer.data(), 20);
    if (buffer[20] != '#' || std::memchr(buffer.data(), '\0', 20) == nullptr) {
        std::abort();
    }
    return 0;
}
