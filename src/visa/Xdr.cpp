/*
 * Appends values to a growing byte vector and reads them back through a cursor, both most
 * significant byte first. Opaque data and strings share one form, in which the length word counts
 * the data without its padding.
 */
#include "Xdr.h"

namespace k2260::visa {
namespace {

// Rounds up to a multiple of four: 5 gives 8, while 4 and 0 stay as they are.
constexpr std::size_t Padded(std::size_t size) {
    return (size + 3) & ~std::size_t{3};
}

} // namespace

void XdrWriter::PutUint32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void XdrWriter::PutOpaque(std::span<const std::uint8_t> data) {
    PutUint32(static_cast<std::uint32_t>(data.size()));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    bytes_.resize(bytes_.size() + Padded(data.size()) - data.size(), 0);
}

void XdrWriter::PutString(std::string_view text) {
    PutOpaque({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool XdrReader::GetUint32(std::uint32_t& value) {
    // The cursor never passes the end, so this subtraction can't wrap.
    if (bytes_.size() - position_ < 4) {
        return false;
    }
    value = 0;
    for (int i = 0; i < 4; ++i) {
        value = value << 8 | bytes_[position_++];
    }
    return true;
}

bool XdrReader::GetInt32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!GetUint32(raw)) {
        return false;
    }
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool XdrReader::GetOpaque(std::span<const std::uint8_t>& data, std::size_t maxSize) {
    const std::size_t start = position_;
    std::uint32_t size = 0;
    if (!GetUint32(size) || size > maxSize || Padded(size) > bytes_.size() - position_) {
        // The length word may already be consumed, so the cursor goes back to where it was.
        position_ = start;
        return false;
    }
    data = bytes_.subspan(position_, size);
    position_ += Padded(size);
    return true;
}

} // namespace k2260::visa
