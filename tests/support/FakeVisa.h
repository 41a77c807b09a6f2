#pragma once

#include "platform/dynlib/EntryResolver.h"
#include "visa.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// An in-process VISA for connection tests: a list of resources with the attributes and
// identity replies they report, and a record of the calls made.
struct FakeResource {
    std::string descriptor;
    ViUInt16 interfaceType = VI_INTF_VXI;
    ViUInt16 manufacturer = 0;
    ViUInt16 model = 0;
    ViInt16 slot = -1;
    ViStatus slotStatus = VI_SUCCESS;
    std::string identity;             // GPIB reply to "*IDN?"
    ViStatus openStatus = VI_SUCCESS; // a warning opens the session all the same
    ViStatus interfaceTypeStatus = VI_SUCCESS;
};

struct FakeVisa {
    ViStatus openDefaultRMStatus = VI_SUCCESS;
    ViStatus findStatus = VI_SUCCESS;
    std::vector<FakeResource> resources;

    std::vector<std::string> calls; // "open VXI0::8::INSTR", "write *IDN?", "close 7", ...
    std::string lastFindExpression;
    int openSessions = 0;
    // Every object open now: the resource manager, the find list and the sessions.
    std::set<ViObject> openObjects;
    // Calls on an object that is not open ("getAttribute 0", "close 0", ...), which a real VISA
    // answers with VI_ERROR_INV_OBJECT at best.
    std::vector<std::string> strayCalls;

    // Installs this object as the one the entries answer from.
    dynlib::EntryTable Entries();
};
