/*
 * Turns a bitmap into PNG bytes and, through Write, into a file. Encode lays out the header fields
 * and pixel rows, StoredZlib wraps the rows, and PutChunk frames each part with its length and
 * checksum. CRC-32 covers a chunk as written, while Adler-32 covers the raw rows inside the zlib
 * stream.
 */
#include "PngWriter.h"

#include <array>
#include <fstream>

namespace png {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The checksum spans type and data but not the length, so both are joined first. The length
    // field counts the data alone.
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

// zlib stream of stored blocks of at most 65535 bytes each.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
    constexpr size_t kMaxBlock = 65535;
    std::vector<std::uint8_t> out = {0x78, 0x01};
    size_t offset = 0;
    // The body runs at least once, so empty input still produces the final block that a deflate
    // stream needs.
    do {
        // 70000 bytes become a block of 65535 with flag 0 and one of 4465 with flag 1.
        const size_t size = std::min(kMaxBlock, raw.size() - offset);
        const bool last = offset + size == raw.size();
        out.push_back(last ? 1 : 0);
        // The block length and its complement go low byte first, unlike the big-endian numbers
        // elsewhere here.
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    } while (offset < raw.size());
    PutBigEndian(out, Adler32(raw.data(), raw.size()));
    return out;
}

} // namespace

std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, size_t size) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
        // result. Empty input gives 1.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> Encode(const gui::Bitmap& bitmap) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(bitmap.width));
    PutBigEndian(header, static_cast<std::uint32_t>(bitmap.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);

    std::vector<std::uint8_t> raw;
    for (int y = 0; y < bitmap.height; ++y) {
        raw.push_back(0); // filter type None
        for (int x = 0; x < bitmap.width; ++x) {
            const gui::Color c = bitmap.At(x, y);
            raw.insert(raw.end(), {c.red, c.green, c.blue});
        }
    }
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", {});
    return out;
}

bool Write(const gui::Bitmap& bitmap, const std::string& path) {
    const auto bytes = Encode(bitmap);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // If the path could not be opened, the stream is already failed, nothing is written and the
    // result is false.
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace png
