/*
 * Sorts VISA statuses into link conditions: while the link is up, the first time-out or lost
 * connection takes it down, and its status is kept to answer later operations. BeginAction lifts
 * only the silence after a time-out, while Reopened clears either condition.
 */
#include "instrument/LinkState.h"

#include "visa/visa.h"

bool CLinkState::IsConnectionLoss(int32_t status) {
    // A session whose link the driver could not bring back (the peer refuses a new
    // connection) answers "resource not found" from then on.
    return status == static_cast<int32_t>(VI_ERROR_CONN_LOST) ||
           status == static_cast<int32_t>(VI_ERROR_RSRC_NFOUND);
}

bool CLinkState::IsLinkFailure(int32_t status) {
    return status == static_cast<int32_t>(VI_ERROR_TMO) || IsConnectionLoss(status);
}

void CLinkState::Observe(int32_t status) {
    // A link already down ignores later statuses, so a loss after a time-out leaves kSilent and
    // the first status standing.
    if (condition_ != Condition::kUp) {
        return;
    }
    if (status == static_cast<int32_t>(VI_ERROR_TMO)) {
        condition_ = Condition::kSilent;
    } else if (IsConnectionLoss(status)) {
        condition_ = Condition::kLost;
    } else {
        return;
    }
    downStatus_ = status;
    reportPending_ = true;
}

void CLinkState::BeginAction() {
    if (condition_ == Condition::kSilent) {
        condition_ = Condition::kUp;
        reportPending_ = false;
    }
}

void CLinkState::Reopened() {
    condition_ = Condition::kUp;
    reportPending_ = false;
}

bool CLinkState::TakeReport(int32_t status) {
    if (!IsLinkFailure(status)) {
        return true;
    }
    const bool news = reportPending_;
    reportPending_ = false;
    return news;
}
