/*
 * Carries out one command or query as a send and, where an answer is due, a single receive. An
 * unchecked command ends after the send, because nothing will come back. Query fills the Answer
 * before it judges the register, so callers can use a value that arrived together with an
 * instrument error.
 */
#include "ScpiExchange.h"

#include "ReplyParsing.h"
#include "ScpiText.h"
#include "kvx2260.h"

#include <string_view>

namespace k2260::driver {
namespace {

constexpr std::string_view kEsrQuery = ";*ESR?";

// A register of 32 has bit 5 set, and 32 & 0x3C is not zero, so it is an error; a register of 1 is
// not. Text that is no number from 0 to 255 cannot be a register.
ViStatus StatusFromRegister(std::string_view text) {
    const auto esr = ParseInteger(text, 0, 255);
    if (!esr) {
        return KVX2260_ERROR_INV_RESPONSE;
    }
    return (*esr & ScpiExchange::kErrorBits) ? KVX2260_ERROR_INSTRUMENT_ERROR : VI_SUCCESS;
}

} // namespace

ViStatus ScpiExchange::Command(std::string_view header, std::string_view argument, bool check) {
    if (const ViStatus status =
            transport_.Send(BuildMessage(header, argument, check ? kEsrQuery : ""));
        status < 0 || !check) {
        return status;
    }
    Reply reply;
    if (const ViStatus status = transport_.Receive(reply); status < 0) {
        return status;
    }
    // A register is a few characters long, so a reply too long to keep must be something else.
    if (reply.overflowed) {
        return KVX2260_ERROR_INV_RESPONSE;
    }
    return StatusFromRegister(reply.text);
}

ViStatus ScpiExchange::Query(std::string_view header, bool check, Answer& answer) {
    // Cleared first, so that after a failed send or receive no earlier answer looks present.
    answer = Answer{};
    if (const ViStatus status = transport_.Send(BuildMessage(header, {}, check ? kEsrQuery : ""));
        status < 0) {
        return status;
    }
    Reply reply;
    if (const ViStatus status = transport_.Receive(reply); status < 0) {
        return status;
    }
    answer.truncated = reply.overflowed;
    const std::string_view text = StripLineEnd(reply.text);
    if (!check) {
        answer.text = text;
        answer.present = true;
        return VI_SUCCESS;
    }
    if (reply.overflowed) {
        // The register is at the end of the reply, which only the tail still holds.
        const std::string_view tail = StripLineEnd(reply.tail);
        const auto split = tail.rfind(';');
        answer.text = text;
        answer.present = true;
        // The shortened answer is still delivered when the tail has no separator, but its status
        // is then unknown.
        return split == std::string_view::npos ? KVX2260_ERROR_INV_RESPONSE
                                               : StatusFromRegister(tail.substr(split + 1));
    }
    // The answer may hold semicolons of its own: "1;2;0" splits into the answer "1;2" and the
    // register 0.
    const auto split = text.rfind(';');
    if (split == std::string_view::npos) {
        // A query that failed answers nothing, so the register is all there is.
        const ViStatus status = StatusFromRegister(text);
        // A register without error bits contradicts the missing answer: "32" alone reports the
        // instrument error, "0" alone is an invalid response.
        return status == VI_SUCCESS ? KVX2260_ERROR_INV_RESPONSE : status;
    }
    answer.text = text.substr(0, split);
    answer.present = true;
    return StatusFromRegister(text.substr(split + 1));
}

} // namespace k2260::driver
