// Input: an instrument's reply, scanned with each of viScanf's conversions into buffers of
// exact size, so that a write past one is caught by the sanitizer. The reply comes in pieces of
// a few bytes, as a read with a small buffer would take it.
#include "FormatScan.h"
#include "visa.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using k2260::visa::FormatScan;
using k2260::visa::ScanBuffer;
using k2260::visa::ScanFill;

ViStatus Scan(std::string_view reply, const char* format, ...) {
    ScanBuffer buffer;
    std::size_t offset = 0;
    const ScanFill fill = [&](std::string& chunk, bool& ended) {
        const std::size_t size = std::min<std::size_t>(reply.size() - offset, 7);
        chunk.assign(reply.substr(offset, size));
        offset += size;
        ended = offset == reply.size();
        return static_cast<ViStatus>(ended ? VI_SUCCESS : VI_SUCCESS_MAX_CNT);
    };
    va_list arguments;
    va_start(arguments, format);
    const ViStatus status = FormatScan(format, &arguments, buffer, fill);
    va_end(arguments);
    if (status != VI_SUCCESS && status != VI_ERROR_INV_FMT) {
        std::abort(); // the reply never makes a format unsupported, nor the read fail
    }
    return status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    // Heap buffers of exact size: the sanitizer knows where each ends.
    auto text = std::make_unique<char[]>(8);
    auto number = std::make_unique<ViInt32>();
    auto shortNumber = std::make_unique<ViInt16>();
    auto wide = std::make_unique<ViInt64>();
    auto real = std::make_unique<ViReal64>();
    auto single = std::make_unique<ViReal32>();
    auto reals = std::make_unique<ViReal64[]>(3);
    auto shorts = std::make_unique<ViInt16[]>(2);
    ViInt32 count = 3;
    Scan(reply, "%7s", text.get());
    Scan(reply, "%7t", text.get());
    Scan(reply, "%7T", text.get());
    ViInt32 textSize = 8;
    Scan(reply, "%#t", &textSize, text.get());
    if (textSize < 0 || textSize > 7) {
        std::abort();
    }
    Scan(reply, "%8c", text.get());
    Scan(reply, "%d,%7T", number.get(), text.get());
    Scan(reply, "%hd %lld %x", shortNumber.get(), wide.get(), number.get());
    Scan(reply, "%lf%f", real.get(), single.get());
    Scan(reply, "%,3lf", reals.get());
    Scan(reply, "%,#lf", &count, reals.get());
    if (count < 0 || count > 3) {
        std::abort();
    }
    Scan(reply, "%,2hd;%*d", shorts.get());
    return 0;
}
