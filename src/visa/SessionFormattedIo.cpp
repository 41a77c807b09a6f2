// A session's formatted I/O: viPrintf, viScanf, viQueryf and viBufRead over its message I/O.
#include "FormatPrint.h"
#include "InstrumentSession.h"

#include <algorithm>
#include <cstring>

namespace k2260::visa {

// Hands FormatScan its next piece of input. The string is grown to the full buffer size, read
// into, and then cut to the count that arrived.
ViStatus InstrumentSession::FillScanBuffer(std::string& chunk, bool& ended) {
    ViUInt32 size = 0;
    {
        std::lock_guard lock(io_);
        size = readBufferSize_;
    }
    chunk.resize(size);
    ViUInt32 read = 0;
    const ViStatus status = Read(reinterpret_cast<ViByte*>(chunk.data()), size, read);
    chunk.resize(read);
    // Only a read that stopped at its count may have more of the message behind it; any other
    // status, errors included, ends the input.
    ended = status != VI_SUCCESS_MAX_CNT;
    return status;
}

// The whole message is formatted before anything is sent, so a bad format leaves the instrument
// untouched.
ViStatus InstrumentSession::Print(const char* format, va_list* arguments) {
    std::string message;
    if (const ViStatus status = FormatPrint(format, arguments, message); status != VI_SUCCESS) {
        return status;
    }
    std::lock_guard lock(formatted_);
    ViUInt32 written = 0;
    const ViStatus status = Write(reinterpret_cast<const ViByte*>(message.data()),
                                  static_cast<ViUInt32>(message.size()), written);
    return status < 0 ? status : VI_SUCCESS;
}

ViStatus InstrumentSession::Scan(const char* format, va_list* arguments) {
    std::lock_guard lock(formatted_);
    return FormatScan(format, arguments, scan_, [this](std::string& chunk, bool& ended) {
        return FillScanBuffer(chunk, ended);
    });
}

ViStatus InstrumentSession::Query(const char* writeFormat, const char* readFormat,
                                  va_list* arguments) {
    // The reading part takes the arguments that follow the writing part's.
    std::string message;
    if (const ViStatus status = FormatPrint(writeFormat, arguments, message);
        status != VI_SUCCESS) {
        return status;
    }
    std::lock_guard lock(formatted_);
    // Bytes left from an earlier reply would otherwise be scanned as the answer to this query.
    scan_.Clear();
    ViUInt32 written = 0;
    const ViStatus status = Write(reinterpret_cast<const ViByte*>(message.data()),
                                  static_cast<ViUInt32>(message.size()), written);
    if (status < 0) {
        return status;
    }
    return FormatScan(readFormat, arguments, scan_, [this](std::string& chunk, bool& ended) {
        return FillScanBuffer(chunk, ended);
    });
}

ViStatus InstrumentSession::BufferedRead(ViByte* data, ViUInt32 count, ViUInt32& read) {
    std::lock_guard lock(formatted_);
    read = 0;
    // The min keeps the unsigned subtraction from wrapping should the position lie past the end.
    const std::size_t left = scan_.bytes.size() - std::min(scan_.position, scan_.bytes.size());
    if (left == 0) {
        return Read(data, count, read);
    }
    const std::size_t taken = std::min<std::size_t>(left, count);
    std::memcpy(data, scan_.bytes.data() + scan_.position, taken);
    scan_.position += taken;
    read = static_cast<ViUInt32>(taken);
    // With 10 bytes buffered, position 4 and count 4, four bytes go out and VI_SUCCESS_MAX_CNT
    // follows; the next call takes the last two and, if the message had ended, clears the buffer
    // and answers VI_SUCCESS.
    if (scan_.position < scan_.bytes.size() || !scan_.ended) {
        return VI_SUCCESS_MAX_CNT;
    }
    scan_.Clear();
    return VI_SUCCESS;
}

} // namespace k2260::visa
