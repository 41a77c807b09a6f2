// Feeds arbitrary bytes to the simulator's VXI-11 record reader, as a peer on the core channel
// would, in one piece and byte by byte, and takes every record apart as a call. Both feeds
// must give the same records, none over the limit.
#include "vxi11/RpcCall.h"
#include "vxi11/RpcRecordReader.h"
#include "vxi11/XdrCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kLimit = 4096;

std::vector<std::string> Records(std::string_view bytes, size_t piece, bool& framed) {
    k2260sim::RpcRecordReader reader(kLimit);
    std::vector<std::string> records;
    framed = true;
    for (size_t at = 0; at < bytes.size() && framed; at += piece) {
        framed = reader.Feed(bytes.substr(at, piece), records);
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool wholeFramed = false;
    bool pieceFramed = false;
    const auto whole = Records(bytes, bytes.size() + 1, wholeFramed);
    const auto pieces = Records(bytes, 1, pieceFramed);
    if (whole != pieces || wholeFramed != pieceFramed) {
        std::abort();
    }
    for (const std::string& record : whole) {
        if (record.size() > kLimit) {
            std::abort();
        }
        k2260sim::RpcCall call;
        if (k2260sim::ParseCall(record, call) != k2260sim::CallCheck::kOk) {
            continue;
        }
        // The arguments as device_write would take them.
        k2260sim::XdrDecoder args(call.arguments);
        for (int i = 0; i < 4; ++i) {
            args.Word();
        }
        const std::string_view payload = args.Opaque(kLimit);
        if (args.Ok() && payload.size() > call.arguments.size()) {
            std::abort();
        }
    }
    return 0;
}
