// One operation on the bus: a command or a query, optionally checked in the same round trip by
// chaining "*ESR?" to it. A checked command's reply is the event status register alone; a
// checked query's reply is the answer, ";", then the register (split at the last ';'). When
// the register shows a query, device, execution or command error (bits 2..5) the operation
// answers KVX2260_ERROR_INSTRUMENT_ERROR; the error itself stays in the instrument's queue.
#pragma once

#include "Transport.h"

#include <string>
#include <string_view>

namespace k2260::driver {

struct Answer {
    std::string text; // without the line end and without the chained register
    bool present = false;
    bool truncated = false; // the reply was longer than the driver keeps
};

class ScpiExchange {
public:
    explicit ScpiExchange(Transport& transport) : transport_(transport) {}

    // `header` and `argument` become one message (see BuildMessage).
    ViStatus Command(std::string_view header, std::string_view argument, bool check);
    // An error status with `answer.present` still delivers what the instrument answered.
    ViStatus Query(std::string_view header, bool check, Answer& answer);
    ViStatus ReadStatusByte(ViUInt16& statusByte) { return transport_.ReadStatusByte(statusByte); }

    static constexpr unsigned kErrorBits = 0x3C;

private:
    Transport& transport_;
};

} // namespace k2260::driver
