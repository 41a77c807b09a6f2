#include "support/FakeVisa.h"

#include <algorithm>
#include <cstring>

namespace {

FakeVisa* current = nullptr;
constexpr ViSession kResourceManager = 1;
constexpr ViFindList kFindList = 2;
constexpr ViSession kFirstSession = 100;
size_t nextFound = 0;
// Each open session, with the index of its resource; a resource opened twice has two.
std::map<ViSession, size_t> sessions;
ViSession nextSession = kFirstSession;

// True when the object is open; else the call is recorded as stray.
bool IsOpen(ViObject object, const char* call) {
    if (current->openObjects.count(object) != 0) {
        return true;
    }
    current->strayCalls.push_back(std::string(call) + " " + std::to_string(object));
    return false;
}

const FakeResource* ResourceOf(ViSession session, const char* call) {
    if (!IsOpen(session, call)) {
        return nullptr;
    }
    const auto found = sessions.find(session);
    return found != sessions.end() ? &current->resources[found->second] : nullptr;
}

ViStatus OpenDefaultRM(ViPSession vi) {
    current->calls.push_back("openDefaultRM");
    if (current->openDefaultRMStatus < VI_SUCCESS) {
        *vi = VI_NULL;
        return current->openDefaultRMStatus;
    }
    *vi = kResourceManager;
    current->openObjects.insert(kResourceManager);
    return current->openDefaultRMStatus;
}

void CopyDescriptor(size_t index, ViChar desc[]) {
    // desc must have room for VI_FIND_BUFLEN characters: strncpy pads a short descriptor with
    // zeros up to the limit.
    std::strncpy(desc, current->resources[index].descriptor.c_str(), VI_FIND_BUFLEN - 1);
}

ViStatus FindRsrc(ViSession rm, ViString expr, ViPFindList list, ViPUInt32 count, ViChar desc[]) {
    current->lastFindExpression = expr;
    current->calls.push_back(std::string("find ") + expr);
    if (!IsOpen(rm, "find")) {
        return VI_ERROR_INV_OBJECT;
    }
    if (current->findStatus < VI_SUCCESS) {
        return current->findStatus;
    }
    *list = kFindList;
    current->openObjects.insert(kFindList);
    *count = static_cast<ViUInt32>(current->resources.size());
    nextFound = 1;
    if (!current->resources.empty()) {
        CopyDescriptor(0, desc);
    }
    return VI_SUCCESS;
}

ViStatus FindNext(ViFindList list, ViChar desc[]) {
    if (!IsOpen(list, "findNext")) {
        return VI_ERROR_INV_OBJECT;
    }
    if (nextFound >= current->resources.size()) {
        return VI_ERROR_RSRC_NFOUND;
    }
    CopyDescriptor(nextFound++, desc);
    return VI_SUCCESS;
}

ViStatus Open(ViSession rm, ViRsrc name, ViAccessMode mode, ViUInt32 timeout, ViPSession vi) {
    current->calls.push_back(std::string("open ") + name + " " + std::to_string(mode) + " " +
                             std::to_string(timeout));
    *vi = VI_NULL;
    if (!IsOpen(rm, "open")) {
        return VI_ERROR_INV_OBJECT;
    }
    const auto& resources = current->resources;
    const auto found = std::find_if(resources.begin(), resources.end(),
                                    [&](const FakeResource& r) { return r.descriptor == name; });
    if (found == resources.end()) {
        return VI_ERROR_RSRC_NFOUND;
    }
    if (found->openStatus < VI_SUCCESS) {
        return found->openStatus;
    }
    *vi = nextSession++;
    sessions[*vi] = static_cast<size_t>(found - resources.begin());
    current->openObjects.insert(*vi);
    ++current->openSessions;
    return found->openStatus;
}

ViStatus GetAttribute(ViObject vi, ViAttr attribute, void* value) {
    const FakeResource* resource = ResourceOf(vi, "getAttribute");
    if (resource == nullptr) {
        return VI_ERROR_INV_OBJECT;
    }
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
    current->calls.push_back("write " + std::string(reinterpret_cast<char*>(buf), count));
    *written = count;
    return ResourceOf(vi, "write") ? VI_SUCCESS : VI_ERROR_INV_OBJECT;
}

ViStatus Read(ViSession vi, ViPBuf buf, ViUInt32 count, ViPUInt32 read) {
    const FakeResource* resource = ResourceOf(vi, "read");
    if (resource == nullptr) {
        return VI_ERROR_INV_OBJECT;
    }
    const size_t n = std::min<size_t>(count, resource->identity.size());
    std::memcpy(buf, resource->identity.data(), n);
    *read = static_cast<ViUInt32>(n);
    return VI_SUCCESS;
}

ViStatus Close(ViObject vi) {
    current->calls.push_back("close");
    if (!IsOpen(vi, "close")) {
        return VI_ERROR_INV_OBJECT;
    }
    current->openObjects.erase(vi);
    if (sessions.erase(vi) != 0) {
        --current->openSessions;
    }
    return VI_SUCCESS;
}

} // namespace

dynlib::EntryTable FakeVisa::Entries() {
    current = this;
    sessions.clear();
    nextSession = kFirstSession;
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
