#pragma once

#include "instrument/DriverEntries.h"
#include "visa/visa.h"

class CIoTrace;

// viWrite and viRead as the program calls them itself (the start-up's identity probe, the
// options query), each recorded in the trace when there is one: the driver reports only its
// own I/O, so these are the program's other path to the instrument.
class CTracedVisaIo {
public:
    // The status an entry missing from the VISA library answers.
    static constexpr ViStatus kMissingEntryStatus = VI_ERROR_NSUP_OPER;

    CTracedVisaIo(driver::VisaWriteEntry write, driver::VisaReadEntry read, CIoTrace* trace)
        : write_(write), read_(read), trace_(trace) {}

    void SetTrace(CIoTrace* trace) { trace_ = trace; }

    ViStatus Write(ViSession session, const ViByte* bytes, ViUInt32 count, ViUInt32* written) const;
    ViStatus Read(ViSession session, ViByte* buffer, ViUInt32 size, ViUInt32* read) const;

private:
    driver::VisaWriteEntry write_;
    driver::VisaReadEntry read_;
    CIoTrace* trace_;
};
