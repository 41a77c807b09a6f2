/*
 * Sends and reads bytes through the VISA entry points it was given, timing each call and recording
 * it with its status, failures included. Write and Read count into a local variable first, because
 * the caller may pass a null pointer for the count.
 */
#include "instrument/TracedVisaIo.h"

#include "instrument/IoTrace.h"

#include <string_view>

namespace {

std::string_view Bytes(const ViByte* bytes, ViUInt32 count) {
    return {reinterpret_cast<const char*>(bytes), count};
}

} // namespace

ViStatus CTracedVisaIo::Write(ViSession session, const ViByte* bytes, ViUInt32 count,
                              ViUInt32* written) const {
    const double start = TraceClock();
    ViUInt32 done = 0;
    const ViStatus status = write_ != nullptr
                                ? write_(session, const_cast<ViBuf>(bytes), count, &done)
                                : kMissingEntryStatus;
    if (trace_ != nullptr) {
        // The whole message is recorded, not just the accepted part: with count 10 and done 6, the
        // trace still gets 10 bytes.
        trace_->Record(TraceDirection::kWrite, Bytes(bytes, count), start, TraceClock() - start,
                       status);
    }
    if (written != nullptr) {
        *written = done;
    }
    return status;
}

ViStatus CTracedVisaIo::Read(ViSession session, ViByte* buffer, ViUInt32 size,
                             ViUInt32* read) const {
    const double start = TraceClock();
    ViUInt32 done = 0;
    const ViStatus status =
        read_ != nullptr ? read_(session, buffer, size, &done) : kMissingEntryStatus;
    // This comes before the trace and the caller see the count, so neither is told of bytes past
    // the buffer.
    if (done > size) {
        done = size; // a library that claims more than it may write is not trusted past the buffer
    }
    if (trace_ != nullptr) {
        trace_->Record(TraceDirection::kRead, Bytes(buffer, done), start, TraceClock() - start,
                       status);
    }
    if (read != nullptr) {
        *read = done;
    }
    return status;
}
