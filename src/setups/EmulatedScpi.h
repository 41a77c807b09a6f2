#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class CInstrument;

// SCPI lines in Emulated mode: the setups' table read backwards. A line with a setting's
// header sets it (or, as a query, answers it) through the instrument's own operations, so a
// console line or a recalled setup changes exactly what the panels show; a few common commands
// do what the module does. A line it cannot take leaves an error in a queue, numbered as the
// module numbers it, for SYST:ERR? and QueryError.
class CEmulatedScpi {
public:
    // The identity *IDN? answers in Emulated mode.
    static constexpr const char* kIdentity = "Emulated K2260 (no instrument)";
    static constexpr std::size_t kQueueCapacity = 30;

    // Carries out one line on the instrument. False, with the error queued, when the line was
    // refused; reply holds a query's answer.
    bool Execute(CInstrument& instrument, std::string_view line, std::string& reply);

    // Takes the oldest queued error; false when there is none.
    bool TakeError(int32_t& code, std::string& text);

private:
    struct QueuedError {
        int32_t code;
        std::string text;
    };
    void Queue(int32_t code, std::string text);
    bool Query(CInstrument& instrument, std::string_view header, std::string& reply);
    bool Command(CInstrument& instrument, std::string_view header, std::string_view argument);

    std::deque<QueuedError> errors_;
};
