// Feeds arbitrary bytes to our VISA's VXI-11 reply path as a device would send them: the
// record assembler (in one piece and byte by byte, which must agree), the RPC reply decoder
// and every VXI-11 result decoder.
#include "RpcMessage.h"
#include "Vxi11Messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace {

using namespace k2260::visa;

constexpr std::size_t kLimit = 4096;
constexpr std::size_t kMaxData = 64;

// Feeds the bytes in steps of piece, which must be above zero or the loop would not advance.
// framed turns false once Feed refuses a step, and the rest of the input is then left unread.
std::vector<std::vector<std::uint8_t>> Records(std::span<const std::uint8_t> bytes,
                                               std::size_t piece, bool& framed) {
    RecordAssembler assembler(kLimit);
    std::vector<std::vector<std::uint8_t>> records;
    framed = true;
    for (std::size_t at = 0; at < bytes.size() && framed; at += piece) {
        framed = assembler.Feed(bytes.subspan(at, std::min(piece, bytes.size() - at)));
        // One step can finish several records. They are drained even after a refused step, so what
        // was complete before the bad bytes still counts in the comparison.
        while (auto record = assembler.Take()) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    bool wholeFramed = false;
    bool pieceFramed = false;
    // Adding one keeps the step above zero for empty input. With 10 bytes the step is 11, and
    // std::min cuts it to a single piece of 10.
    const auto whole = Records(bytes, bytes.size() + 1, wholeFramed);
    const auto pieces = Records(bytes, 1, pieceFramed);
    if (whole != pieces || wholeFramed != pieceFramed) {
        std::abort();
    }
    for (const auto& record : whole) {
        if (record.size() > kLimit) {
            std::abort();
        }
        const auto reply = DecodeReply(record);
        if (!reply || !reply->accepted) {
            continue;
        }
        const auto results = reply->results;
        // The return values are ignored: these four decoders just have to survive whatever bytes
        // they get.
        vxi11::DecodeCreateLinkResp(results);
        vxi11::DecodeWriteResp(results);
        vxi11::DecodeReadStbResp(results);
        vxi11::DecodeDeviceError(results);
        // The decoded data must be a view into results, not a copy, because its start and end are
        // compared with the addresses of results.
        if (const auto read = vxi11::DecodeReadResp(results, kMaxData);
            read && (read->data.size() > kMaxData || read->data.data() < results.data() ||
                     read->data.data() + read->data.size() > results.data() + results.size())) {
            std::abort();
        }
    }
    return 0;
}
