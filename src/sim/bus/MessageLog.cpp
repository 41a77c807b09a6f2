/*
 * Appends lines to one file; both public writers meet in WriteLine, whose mutex keeps each line
 * whole.
 */
#include "bus/MessageLog.h"

namespace k2260sim {

std::optional<std::string> MessageLog::Open(const std::string& path) {
    file_.open(path, std::ios::app | std::ios::binary);
    if (!file_) {
        return "cannot open the log " + path;
    }
    return std::nullopt;
}

void MessageLog::Message(std::string_view text) {
    WriteLine({}, text);
}

void MessageLog::Note(std::string_view text) {
    WriteLine("# ", text);
}

void MessageLog::WriteLine(std::string_view prefix, std::string_view text) {
    const std::lock_guard lock(mutex_);
    if (!file_.is_open()) {
        return;
    }
    // The flush hands over each line at once, so a later crash of the process does not lose it.
    file_ << prefix << text << '\n' << std::flush;
}

} // namespace k2260sim
