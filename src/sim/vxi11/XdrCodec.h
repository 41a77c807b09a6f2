// The simulator's own XDR: unsigned and signed 32-bit words and variable-length opaque data,
// big-endian and padded to a multiple of four bytes. The decoder is sticky: once it ran short,
// every later read fails too, so a handler checks Ok() once after taking its arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace k2260sim {

class XdrEncoder {
public:
    XdrEncoder& Word(uint32_t value);
    XdrEncoder& Signed(int32_t value) { return Word(static_cast<uint32_t>(value)); }
    XdrEncoder& Opaque(std::string_view bytes);

    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

class XdrDecoder {
public:
    explicit XdrDecoder(std::string_view bytes) : rest_(bytes) {}

    uint32_t Word();
    int32_t Signed() { return static_cast<int32_t>(Word()); }
    // Opaque data no longer than maxLength; empty and failed when longer or cut short.
    std::string_view Opaque(size_t maxLength);

    bool Ok() const { return ok_; }
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
    bool ok_ = true;
};

} // namespace k2260sim
