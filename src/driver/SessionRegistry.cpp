/*
 * Keeps one process-wide map from session handle to state, with one mutex held through each
 * operation on it. Lookups hand out copies, so a change reaches the map only through Add, Remove
 * or the setters. An unknown session yields nullopt or false, and SetInStep ignores it.
 */
#include "SessionRegistry.h"

namespace k2260::driver {

SessionRegistry& SessionRegistry::Instance() {
    static SessionRegistry registry;
    return registry;
}

void SessionRegistry::Add(ViSession session, ViSession resourceManager) {
    std::lock_guard lock(mutex_);
    // A handle added again starts over: error checking off, link in step.
    sessions_[session] = SessionState{resourceManager, false, true};
}

std::optional<SessionState> SessionRegistry::Find(ViSession session) {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(session);
    if (found == sessions_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<SessionState> SessionRegistry::Remove(ViSession session) {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(session);
    if (found == sessions_.end()) {
        return std::nullopt;
    }
    // Copied before the erase, which invalidates `found`.
    const SessionState state = found->second;
    sessions_.erase(found);
    return state;
}

bool SessionRegistry::SetErrorCheck(ViSession session, bool on) {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(session);
    if (found == sessions_.end()) {
        return false;
    }
    found->second.errorCheck = on;
    return true;
}

void SessionRegistry::SetInStep(ViSession session, bool inStep) {
    std::lock_guard lock(mutex_);
    // Looked up with find because operator[] would insert an entry for a session already removed.
    if (const auto found = sessions_.find(session); found != sessions_.end()) {
        found->second.inStep = inStep;
    }
}

} // namespace k2260::driver
