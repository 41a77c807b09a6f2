// The VISA entries the driver calls, bound at run time, so that the driver works in any
// process: one that loaded a VISA with global symbols before it (the front panel, whose
// sessions the driver's must be) and one that loaded only the driver (a C program, Python
// ctypes).
#pragma once

#include "visa.h"

namespace k2260::driver {

struct VisaEntries {
    decltype(&::viOpenDefaultRM) openDefaultRM;
    decltype(&::viOpen) open;
    decltype(&::viClose) close;
    decltype(&::viSetAttribute) setAttribute;
    decltype(&::viGetAttribute) getAttribute;
    decltype(&::viWrite) write;
    decltype(&::viRead) read;
    decltype(&::viReadSTB) readSTB;
    decltype(&::viClear) clear;
    decltype(&::viStatusDesc) statusDesc;
};

// The VISA the process already has, else the first that loads of K2260_VISA_LIBRARY, a vendor
// libvisa.so and our libk2260visa.so beside the driver; bound once, then kept. nullptr while
// there is none (a later call looks again).
const VisaEntries* Visa();

} // namespace k2260::driver
