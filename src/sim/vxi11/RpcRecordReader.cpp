/*
 * Rebuilds whole records from bytes that arrive in pieces of any size, keeping a partial header,
 * the bytes left in the fragment and the partial record from one Feed to the next.
 */
#include "vxi11/RpcRecordReader.h"

#include <algorithm>
#include <cstdint>

namespace k2260sim {

bool RpcRecordReader::Feed(std::string_view bytes, std::vector<std::string>& records) {
    while (!failed_ && !bytes.empty()) {
        if (!inFragment_) {
            const size_t take = std::min(4 - header_.size(), bytes.size());
            header_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (header_.size() < 4) {
                break;
            }
            uint32_t mark = 0;
            for (const char c : header_) {
                mark = (mark << 8) | static_cast<unsigned char>(c);
            }
            header_.clear();
            lastFragment_ = (mark & 0x80000000u) != 0;
            fragmentLeft_ = mark & 0x7FFFFFFFu;
            // record_ never outgrows the limit, so the subtraction cannot wrap: with a limit of
            // 1024 and 1000 bytes held, a fragment of 24 passes and one of 25 fails.
            if (fragmentLeft_ > maxRecordLength_ - record_.size()) {
                failed_ = true;
                break;
            }
            inFragment_ = true;
        }
        const size_t take = std::min(fragmentLeft_, bytes.size());
        record_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        fragmentLeft_ -= take;
        if (fragmentLeft_ == 0) {
            inFragment_ = false;
            if (lastFragment_) {
                records.push_back(std::move(record_));
                // A moved-from string has unspecified contents, so it is emptied before the next
                // record.
                record_.clear();
            }
        }
    }
    return !failed_;
}

} // namespace k2260sim
