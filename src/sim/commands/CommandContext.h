// What a command handler sees of one program message unit, and what it gives back: the
// parameters, the header suffix, the response of a query and the error it met.
#pragma once

#include "scpi/ProgramMessage.h"

#include <string>
#include <string_view>
#include <vector>

namespace k2260sim {

class CommandContext {
public:
    CommandContext(const ProgramUnit& unit, int suffix) : unit_(unit), suffix_(suffix) {}

    const std::vector<Parameter>& Params() const { return unit_.params; }
    bool IsQuery() const { return unit_.query; }
    // The suffix of the pattern's '#' node, 1 when it was omitted.
    int Suffix() const { return suffix_; }

    void Reply(std::string text) { response_ = std::move(text); }
    // Records the first error of the unit; detail is appended to the standard text after ';'.
    void Fail(int code, std::string_view detail = {});
    bool Failed() const { return error_ != 0; }

    int Error() const { return error_; }
    const std::string& Detail() const { return detail_; }
    const std::string& Response() const { return response_; }

private:
    const ProgramUnit& unit_;
    int suffix_;
    std::string response_;
    int error_ = 0;
    std::string detail_;
};

} // namespace k2260sim
