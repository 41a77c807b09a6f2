/*
 * Parses arbitrary bytes as a resource map and aborts if an entry lacks an endpoint, has a slot
 * outside -1 to 255, or is not what its own name finds.
 */
#include "ResourceMap.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto map = k2260::visa::ResourceMap::Parse(text);
    for (const auto& entry : map.Entries()) {
        if (entry.host.empty() || (entry.port == 0 && entry.vxi11Device.empty()) ||
            entry.slot < -1 || entry.slot > 255 || map.Find(entry.name.canonical) != &entry) {
            std::abort();
        }
    }
    return 0;
}
