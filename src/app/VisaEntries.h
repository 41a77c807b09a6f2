#pragma once

#include "platform/dynlib/EntryResolver.h"
#include "visa.h"

// The VISA operations the connection uses, bound by name from the loaded VISA library.
struct VisaEntries {
    decltype(&viOpenDefaultRM) openDefaultRM = nullptr;
    decltype(&viFindRsrc) findRsrc = nullptr;
    decltype(&viFindNext) findNext = nullptr;
    decltype(&viOpen) open = nullptr;
    decltype(&viGetAttribute) getAttribute = nullptr;
    decltype(&viWrite) write = nullptr;
    decltype(&viRead) read = nullptr;
    decltype(&viClose) close = nullptr;

    // False when any of the entries is missing.
    bool Bind(const dynlib::EntryResolver& library);
};
