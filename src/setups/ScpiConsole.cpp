/*
 * Carries one typed line to the instrument and gathers what came of it in an Exchange. A line that
 * scpi_line refuses is not sent, and the reason takes the answer's place. Otherwise the error
 * queue is emptied after success and failure alike, so an old error does not turn up under the
 * next line.
 */
#include "setups/ScpiConsole.h"

#include "instrument/ErrorReport.h"
#include "instrument/Instrument.h"
#include "instrument/InstrumentError.h"
#include "instrument/InstrumentFailure.h"
#include "instrument/ScpiLine.h"

namespace console {

Exchange Send(CInstrument& instrument, std::string_view line, const std::string& timeOutText) {
    Exchange exchange;
    if (const auto refusal = scpi_line::Refusal(line)) {
        exchange.answer.push_back(*refusal);
        return exchange;
    }
    exchange.sent = true;
    const std::string text(scpi_line::Trimmed(line));
    std::string reply;
    try {
        instrument.SendScpi(text.c_str(), reply);
    } catch (const CInstrumentError&) {
        const int32_t status = instrument.GetLastStatus();
        // The queued errors are taken below, with any the instrument queued besides.
        if (status != kInstrumentQueueErrorStatus) {
            exchange.errors = failure::Describe(instrument, status, timeOutText);
        }
    }
    // Tested after the catch, so a query's reply that came in before a failure is still shown.
    if (scpi_line::IsQuery(text) && !reply.empty()) {
        exchange.answer.push_back(reply);
    }
    for (std::string& error : failure::TakeQueuedErrors(instrument)) {
        exchange.errors.push_back(std::move(error));
    }
    return exchange;
}

} // namespace console
