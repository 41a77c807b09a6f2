// The simulated K2260 (with or without its K2261) as the bus sees it: program messages in,
// response messages out, one instrument state shared by every connection. The raw socket and
// VXI-11 serve it from threads of their own, so each entry takes the device's lock.
#pragma once

#include "commands/CommandTable.h"
#include "device/Instrument.h"

#include <functional>
#include <mutex>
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

    // May change the reply of one query unit before it joins the response.
    using ReplyRewrite = std::function<void(const ProgramUnit& unit, std::string& reply)>;

    // Executes one program message (without its terminator); answers the response message,
    // the replies of its queries joined with ';', when it held at least one query that
    // answered.
    std::optional<std::string> Execute(std::string_view message, const ReplyRewrite& rewrite = {});

    // A message that outgrew the input buffer was thrown away; `tail` is its last bytes. Its
    // last unit, when that is a query (the ";*ESR?" a checked command ends with), is still
    // answered, so that the sender learns of the error instead of waiting for a reply.
    std::optional<std::string> ExecuteOverrun(std::string_view tail,
                                              const ReplyRewrite& rewrite = {});

    // The status byte a serial poll reads (VXI-11 device_readstb): `messageAvailable` tells
    // whether the asking link has output waiting (MAV).
    int StatusByte(bool messageAvailable);

    Instrument& Model() { return instrument_; }

private:
    // Execute with the lock already held: ExecuteOverrun answers its last query through it.
    std::optional<std::string> ExecuteLocked(std::string_view message, const ReplyRewrite& rewrite);

    std::mutex mutex_;
    Instrument instrument_;
    CommandTable table_;
};

} // namespace k2260sim
