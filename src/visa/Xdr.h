// XDR (RFC 4506) encoding of the few types ONC RPC and VXI-11 use: 32-bit integers and
// variable-length opaque data, big-endian, padded to four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace k2260::visa {

class XdrWriter {
public:
    // Room for a call header and the small arguments of most calls at once.
    XdrWriter() { bytes_.reserve(128); }

    void PutUint32(std::uint32_t value);
    void PutInt32(std::int32_t value) { PutUint32(static_cast<std::uint32_t>(value)); }
    void PutBool(bool value) { PutUint32(value ? 1 : 0); }
    // Length, bytes, zero padding.
    void PutOpaque(std::span<const std::uint8_t> data);
    void PutString(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads from a buffer it does not own; every getter fails, without reading, past the end.
class XdrReader {
public:
    explicit XdrReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool GetUint32(std::uint32_t& value);
    bool GetInt32(std::int32_t& value);
    // Variable-length opaque data of at most maxSize bytes; `data` views the reader's buffer.
    bool GetOpaque(std::span<const std::uint8_t>& data, std::size_t maxSize);

    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(position_); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace k2260::visa
