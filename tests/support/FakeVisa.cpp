/*
 * Answers VISA calls from a test's list of resources, through C functions that find the test's
 * object by one shared pointer. Entries() sets that pointer, so it must run before any of the
 * functions, and the object must outlive their use. A session is the resource's index plus
 * kFirstSession: Open hands it out, and the later calls turn it back into the resource. Searches
 * walk the same list with a single shared position.
 */
#include "support/FakeVisa.h"

#include <algorithm>
#include <cstring>

namespace {

FakeVisa* current = nullptr;
constexpr ViSession kResourceManager = 1;
constexpr ViFindList kFindList = 2;
constexpr ViSession kFirstSession = 100;
size_t nextFound = 0;

const FakeResource* ResourceOf(ViSession session) {
    // Session 102 gives index 2. Sessions are unsigned, so one below 100, such as the resource
    // manager's 1, wraps to a huge index; the lower-bound test rejects it explicitly.
    const size_t index = session - kFirstSession;
    return session >= kFirstSession && index < current->resources.size()
               ? &current->resources[index]
               : nullptr;
}

ViStatus OpenDefaultRM(ViPSession vi) {
    // The call is logged and the session written even when the scripted status is a failure.
    current->calls.push_back("openDefaultRM");
    *vi = kResourceManager;
    return current->openDefaultRMStatus;
}

void CopyDescriptor(size_t index, ViChar desc[]) {
    // desc must have room for VI_FIND_BUFLEN characters: strncpy pads a short descriptor with
    // zeros up to the limit.
    std::strncpy(desc, current->resources[index].descriptor.c_str(), VI_FIND_BUFLEN - 1);
}

ViStatus FindRsrc(ViSession, ViString expr, ViPFindList list, ViPUInt32 count, ViChar desc[]) {
    // The expression is only recorded, not applied as a filter: the search finds the whole list.
    current->lastFindExpression = expr;
    current->calls.push_back(std::string("find ") + expr);
    if (current->findStatus < VI_SUCCESS) {
        return current->findStatus;
    }
    *list = kFindList;
    *count = static_cast<ViUInt32>(current->resources.size());
    // The first resource is delivered here, so FindNext goes on at index 1. With three resources
    // the count is 3 and FindNext succeeds twice. An empty list still succeeds, with count 0 and
    // desc untouched.
    nextFound = 1;
    if (!current->resources.empty()) {
        CopyDescriptor(0, desc);
    }
    return VI_SUCCESS;
}

ViStatus FindNext(ViFindList, ViChar desc[]) {
    // The list handle is ignored and the position is shared, so a new FindRsrc restarts any search
    // in progress.
    if (nextFound >= current->resources.size()) {
        return VI_ERROR_RSRC_NFOUND;
    }
    CopyDescriptor(nextFound++, desc);
    return VI_SUCCESS;
}

ViStatus Open(ViSession, ViRsrc name, ViAccessMode mode, ViUInt32 timeout, ViPSession vi) {
    current->calls.push_back(std::string("open ") + name + " " + std::to_string(mode) + " " +
                             std::to_string(timeout));
    const auto& resources = current->resources;
    // Names must match exactly, and of two equal descriptors the first is opened.
    const auto found = std::find_if(resources.begin(), resources.end(),
                                    [&](const FakeResource& r) { return r.descriptor == name; });
    if (found == resources.end()) {
        return VI_ERROR_RSRC_NFOUND;
    }
    // Any other status, a warning included, ends the open with no session written and no session
    // counted.
    if (found->openStatus != VI_SUCCESS) {
        return found->openStatus;
    }
    *vi = kFirstSession + static_cast<ViSession>(found - resources.begin());
    ++current->openSessions;
    return VI_SUCCESS;
}

ViStatus GetAttribute(ViObject vi, ViAttr attribute, void* value) {
    const FakeResource* resource = ResourceOf(vi);
    if (resource == nullptr) {
        return VI_ERROR_INV_OBJECT;
    }
    // The attribute decides how wide value is, so each case casts to its own type. Values are
    // written before the scripted status is returned, even if that is an error.
    switch (attribute) {
    case VI_ATTR_INTF_TYPE:
        *static_cast<ViUInt16*>(value) = resource->interfaceType;
        return resource->interfaceTypeStatus;
    case VI_ATTR_MANF_ID:
        *static_cast<ViUInt16*>(value) = resource->manufacturer;
        return VI_SUCCESS;
    case VI_ATTR_MODEL_CODE:
        *static_cast<ViUInt16*>(value) = resource->model;
        return VI_SUCCESS;
    case VI_ATTR_SLOT:
        *static_cast<ViInt16*>(value) = resource->slot;
        return resource->slotStatus;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus Write(ViSession vi, ViBuf buf, ViUInt32 count, ViPUInt32 written) {
    // Logged before the session is checked, so a write to an unknown session shows in the log
    // although it returns an error.
    current->calls.push_back("write " + std::string(reinterpret_cast<char*>(buf), count));
    *written = count;
    return ResourceOf(vi) ? VI_SUCCESS : VI_ERROR_INV_OBJECT;
}

ViStatus Read(ViSession vi, ViPBuf buf, ViUInt32 count, ViPUInt32 read) {
    const FakeResource* resource = ResourceOf(vi);
    if (resource == nullptr) {
        return VI_ERROR_INV_OBJECT;
    }
    // Delivers the identity from its start, cut to count, whatever was written before.
    const size_t n = std::min<size_t>(count, resource->identity.size());
    std::memcpy(buf, resource->identity.data(), n);
    *read = static_cast<ViUInt32>(n);
    return VI_SUCCESS;
}

ViStatus Close(ViObject vi) {
    current->calls.push_back("close");
    // Closing the resource manager is logged but leaves the count alone, because its session maps
    // to no resource.
    if (ResourceOf(vi) != nullptr) {
        --current->openSessions;
    }
    return VI_SUCCESS;
}

} // namespace

dynlib::EntryTable FakeVisa::Entries() {
    // The latest call wins: tables handed out earlier now answer from this object too.
    current = this;
    dynlib::EntryTable table;
    table.Add("viOpenDefaultRM", &OpenDefaultRM);
    table.Add("viFindRsrc", &FindRsrc);
    table.Add("viFindNext", &FindNext);
    table.Add("viOpen", &Open);
    table.Add("viGetAttribute", &GetAttribute);
    table.Add("viWrite", &Write);
    table.Add("viRead", &Read);
    table.Add("viClose", &Close);
    return table;
}
