/*
 * Finds a driver status by a linear scan of a constant table and returns a string literal that
 * stays valid for the whole run. A miss gives nullptr, on which kvx2260_error_message goes on to
 * ask the VISA library.
 */
#include "DriverStatus.h"

#include "kvx2260.h"

namespace k2260::driver {
namespace {

struct Entry {
    ViStatus status;
    const char* text;
};

// kvx2260_error_message copies these into a buffer of KVX2260_TEXT_SIZE without reporting a cut,
// so a new text has to fit there with its NUL.
constexpr Entry kTexts[] = {
    {KVX2260_ERROR_PARAMETER1, "Parameter 1 invalid"},
    {KVX2260_ERROR_PARAMETER2, "Parameter 2 invalid"},
    {KVX2260_ERROR_PARAMETER3, "Parameter 3 invalid"},
    {KVX2260_ERROR_PARAMETER4, "Parameter 4 invalid"},
    {KVX2260_ERROR_FAIL_ID_QUERY, "Instrument identification query failed: not a K2260"},
    {KVX2260_ERROR_INV_RESPONSE, "Unexpected response from the instrument"},
    {KVX2260_ERROR_INVALID_CHARACTER,
     "Text holds a character that would change the SCPI message (; \" ' # or a control "
     "character); nothing was sent"},
    {KVX2260_ERROR_NO_VISA, "No VISA library found: set K2260_VISA_LIBRARY, install a VISA as "
                            "libvisa.so or put libk2260visa.so beside the driver"},
    {KVX2260_ERROR_INSTRUMENT_ERROR, "Instrument reports an error; query the error queue"},
    {KVX2260_WARN_TRUNCATED, "Reply truncated to the buffer size"},
};

} // namespace

const char* DriverStatusText(ViStatus status) {
    for (const auto& entry : kTexts) {
        if (entry.status == status) {
            return entry.text;
        }
    }
    return nullptr;
}

} // namespace k2260::driver
