// The simulated K2260 (with or without its K2261) as the bus sees it: program messages in,
// response messages out, one instrument state shared by every connection.
#pragma once

#include "CommandTable.h"
#include "Instrument.h"

#include <optional>
#include <string>
#include <string_view>

namespace k2260sim {

class Device {
public:
    // The most a single program message may answer; the rest of its queries are dropped
    // with -223 "Too much data".
    static constexpr size_t kMaxResponseLength = 1 << 20;

    explicit Device(DeviceConfig config);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Executes one program message (without its terminator); answers the response message,
    // the replies of its queries joined with ';', when it held at least one query that
    // answered.
    std::optional<std::string> Execute(std::string_view message);

    // A message that outgrew the input buffer was thrown away.
    void ReportInputOverrun();

    Instrument& Model() { return instrument_; }

private:
    Instrument instrument_;
    CommandTable table_;
};

} // namespace k2260sim
