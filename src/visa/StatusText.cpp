/*
 * Turns a VISA status into a fixed English sentence by searching a constant table from front to
 * back. A status without an entry gives nullptr, which the caller has to handle. The texts are
 * string literals, so a returned pointer stays valid while the library is loaded and must not be
 * freed.
 */
#include "StatusText.h"

#include "visa.h"

namespace k2260::visa {
namespace {

struct Entry {
    ViStatus status;
    const char* text;
};

// Each text opens with the symbol's own name, so it can be shown without a second lookup. A new
// status needs an entry here before it has a description. Neighbouring literals join into one
// text, so a text split over two lines must keep its space inside the quotes.
constexpr Entry kTexts[] = {
    {VI_SUCCESS, "VI_SUCCESS: Operation completed successfully."},
    {VI_SUCCESS_TERM_CHAR, "VI_SUCCESS_TERM_CHAR: The specified termination character was read."},
    {VI_SUCCESS_MAX_CNT,
     "VI_SUCCESS_MAX_CNT: The number of bytes read is equal to the input count."},
    {VI_WARN_NULL_OBJECT, "VI_WARN_NULL_OBJECT: The specified object reference is uninitialized."},
    {VI_WARN_UNKNOWN_STATUS, "VI_WARN_UNKNOWN_STATUS: The status code passed to the operation "
                             "could not be interpreted."},
    {VI_ERROR_SYSTEM_ERROR, "VI_ERROR_SYSTEM_ERROR: Unknown system error."},
    {VI_ERROR_INV_OBJECT, "VI_ERROR_INV_OBJECT: The given session or object reference is invalid."},
    {VI_ERROR_INV_EXPR, "VI_ERROR_INV_EXPR: Invalid expression specified for search."},
    {VI_ERROR_RSRC_NFOUND, "VI_ERROR_RSRC_NFOUND: Insufficient location information or the "
                           "requested device or resource is not present in the system."},
    {VI_ERROR_INV_RSRC_NAME, "VI_ERROR_INV_RSRC_NAME: Invalid resource reference specified. "
                             "Parsing error."},
    {VI_ERROR_INV_ACC_MODE, "VI_ERROR_INV_ACC_MODE: Invalid access mode."},
    {VI_ERROR_TMO, "VI_ERROR_TMO: Timeout expired before operation completed."},
    {VI_ERROR_NSUP_ATTR, "VI_ERROR_NSUP_ATTR: The specified attribute is not defined or not "
                         "supported by the referenced session."},
    {VI_ERROR_NSUP_ATTR_STATE, "VI_ERROR_NSUP_ATTR_STATE: The specified state of the attribute "
                               "is not valid, or is not supported as defined by the session."},
    {VI_ERROR_ATTR_READONLY, "VI_ERROR_ATTR_READONLY: The specified attribute is read-only."},
    {VI_ERROR_ABORT, "VI_ERROR_ABORT: User abort occurred during transfer."},
    {VI_ERROR_ALLOC,
     "VI_ERROR_ALLOC: Insufficient system resources to perform necessary memory allocation."},
    {VI_ERROR_INV_MASK, "VI_ERROR_INV_MASK: Invalid buffer mask specified."},
    {VI_ERROR_IO, "VI_ERROR_IO: Could not perform operation because of I/O error."},
    {VI_ERROR_NSUP_OPER, "VI_ERROR_NSUP_OPER: The given session does not support this operation."},
    {VI_ERROR_INV_PARAMETER, "VI_ERROR_INV_PARAMETER: The value of some parameter is invalid."},
    {VI_ERROR_CONN_LOST, "VI_ERROR_CONN_LOST: The connection for the given session has been "
                         "lost."},
};

} // namespace

// Compares the exact value, so warnings and errors are found the same way as successes. The scan
// is linear, which is enough for a table this short.
const char* StatusText(ViStatus status) {
    for (const auto& entry : kTexts) {
        if (entry.status == status) {
            return entry.text;
        }
    }
    // Distinct from VI_WARN_UNKNOWN_STATUS, which has an entry and so a text of its own.
    return nullptr;
}

} // namespace k2260::visa
