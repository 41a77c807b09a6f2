#pragma once

#include "instrument/ErrorReport.h"
#include "support/FakeDriver.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace liststest {

// The fake instrument's error queue holds these errors (code, "CODE,TEXT"), oldest first, and
// answers code 0 after them; the header's command fails with the queued-error status.
inline void RefuseWithQueuedErrors(FakeDriver& driver, const std::string& header,
                                   std::vector<std::pair<int, std::string>> queue) {
    driver.statuses[header] = kInstrumentQueueErrorStatus;
    auto asked = std::make_shared<std::size_t>(0);
    driver.onCall = [&driver, queue = std::move(queue), asked](const DriverCall& call) {
        if (call.entry != "kvx2260_error_query") {
            return;
        }
        const bool more = *asked < queue.size();
        driver.numbers["kvx2260_error_query"] = more ? queue[*asked].first : 0;
        driver.texts["kvx2260_error_query"] = more ? queue[*asked].second : "0,\"No error\"";
        ++*asked;
    };
}

// The message the report shows for a queued error's text.
inline std::string QueuedErrorMessage(const std::string& text) {
    return "Instrument reports error: " + text;
}

} // namespace liststest
