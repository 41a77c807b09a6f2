// What the driver remembers per session it opened: the resource manager it opened with it,
// whether error-query detection is on, and whether the link is out of step (an exchange was
// abandoned, so what arrives next may belong to it).
#pragma once

#include "visatype.h"

#include <map>
#include <mutex>
#include <optional>

namespace k2260::driver {

struct SessionState {
    ViSession resourceManager = 0;
    bool errorCheck = false;
    bool inStep = true;
};

class SessionRegistry {
public:
    static SessionRegistry& Instance();

    void Add(ViSession session, ViSession resourceManager);
    std::optional<SessionState> Find(ViSession session);
    std::optional<SessionState> Remove(ViSession session);
    bool SetErrorCheck(ViSession session, bool on);
    void SetInStep(ViSession session, bool inStep);

private:
    std::mutex mutex_;
    std::map<ViSession, SessionState> sessions_;
};

} // namespace k2260::driver
