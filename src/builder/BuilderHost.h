#pragma once

#include "lists/ListRecords.h"

#include <cstdint>

class CInstrument;

// What the waveform builder reaches of the application: the instrument, the segment record the
// segment panel edits, and the one way instrument failures are shown.
class CBuilderHost {
public:
    virtual CInstrument& Instrument() const = 0;
    virtual SegmentRecord& Segment() = 0;
    // The segment record was replaced: a segment panel on show shows it afresh.
    virtual void SegmentRecordReplaced() = 0;
    virtual void ReportError(int32_t status) = 0;

protected:
    ~CBuilderHost() = default;
};
