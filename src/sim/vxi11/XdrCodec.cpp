/*
 * Splits and joins 32-bit words by shifting, so the byte order does not depend on the host, and
 * builds opaque data from a length word, the bytes and zero padding.
 */
#include "vxi11/XdrCodec.h"

namespace k2260sim {

namespace {

size_t PaddingOf(size_t length) {
    // The outer modulo makes an aligned length need no padding: 5 gives 3, 8 gives 0.
    return (4 - length % 4) % 4;
}

} // namespace

XdrEncoder& XdrEncoder::Word(uint32_t value) {
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    data_.append(bytes, sizeof bytes);
    return *this;
}

XdrEncoder& XdrEncoder::Opaque(std::string_view bytes) {
    Word(static_cast<uint32_t>(bytes.size()));
    data_.append(bytes);
    data_.append(PaddingOf(bytes.size()), '\0');
    return *this;
}

uint32_t XdrDecoder::Word() {
    if (!ok_ || rest_.size() < 4) {
        ok_ = false;
        return 0;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(rest_[i]);
    }
    rest_.remove_prefix(4);
    return value;
}

std::string_view XdrDecoder::Opaque(size_t maxLength) {
    const uint32_t length = Word();
    if (!ok_ || length > maxLength || length + PaddingOf(length) > rest_.size()) {
        ok_ = false;
        return {};
    }
    // The result is a view into the decoder's input, not a copy, so it must not outlive those
    // bytes.
    const std::string_view bytes = rest_.substr(0, length);
    rest_.remove_prefix(length + PaddingOf(length));
    return bytes;
}

} // namespace k2260sim
