// Cuts one connection's byte stream into ONC RPC records (RFC 5531 record marking: each
// fragment has a 4-byte header, its top bit marking the last fragment of a record). A record
// that would outgrow the limit cannot be skipped safely, so it fails the whole stream.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace k2260sim {

class RpcRecordReader {
public:
    explicit RpcRecordReader(size_t maxRecordLength) : maxRecordLength_(maxRecordLength) {}

    // Appends the records completed by these bytes; false once the stream broke the limit
    // (nothing more is taken from it then).
    bool Feed(std::string_view bytes, std::vector<std::string>& records);

private:
    size_t maxRecordLength_;
    std::string header_;        // the bytes of a fragment header seen so far
    size_t fragmentLeft_ = 0;   // bytes of the current fragment still to come
    bool lastFragment_ = false; // the current fragment ends its record
    bool inFragment_ = false;
    std::string record_;
    bool failed_ = false;
};

} // namespace k2260sim
