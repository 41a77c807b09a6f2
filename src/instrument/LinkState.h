#pragma once

#include <cstdint>

// Whether the link to the module still answers, followed from the status of every call that
// goes over the bus. A time-out silences the link until the operator's next action; a lost
// connection keeps it down until the session is reopened. While the link is down every
// operation fails at once with the status that took it down, instead of waiting for its own
// time-out, and only the first of those failures is news to the operator.
class CLinkState {
public:
    enum class Condition { kUp, kSilent, kLost };

    // The VISA statuses that mean the connection itself is gone, not just one exchange.
    static bool IsConnectionLoss(int32_t status);
    // A time-out or a lost connection: a failure of the link, not of one setting.
    static bool IsLinkFailure(int32_t status);

    // The status an operation answers without going over the bus, or 0 to go.
    int32_t Refusal() const { return condition_ == Condition::kUp ? 0 : downStatus_; }
    // Follows the status of a call that went over the bus.
    void Observe(int32_t status);
    // The operator's next action tries a silenced link again.
    void BeginAction();
    // A fresh session on the same resource: the link is up again.
    void Reopened();

    Condition State() const { return condition_; }
    // True once for the failure that took the link down; false for the failures it caused
    // afterwards. Failures of other kinds are always news.
    bool TakeReport(int32_t status);

private:
    Condition condition_ = Condition::kUp;
    int32_t downStatus_ = 0;
    bool reportPending_ = false;
};
