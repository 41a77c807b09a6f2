/*
 * Error code 0 means no failure yet, so later calls leave the first code and its detail untouched.
 */
#include "commands/CommandContext.h"

namespace k2260sim {

void CommandContext::Fail(int code, std::string_view detail) {
    if (error_ == 0) {
        error_ = code;
        detail_ = std::string(detail);
    }
}

} // namespace k2260sim
