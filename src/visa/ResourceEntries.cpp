// viParseRsrc and viParseRsrcEx: what viOpen would open, told without opening it.
#include "ResourceResolution.h"
#include "VisaEntryGuard.h"
#include "visa.h"

#include <cstdio>

using namespace k2260::visa;

namespace {

ViStatus Parse(ViSession rm, ViRsrc name, ViPUInt16 type, ViPUInt16 number, MappedResource& found) {
    if (!ObjectTable::Instance().IsResourceManager(rm)) {
        return VI_ERROR_INV_OBJECT;
    }
    if (!name) {
        return VI_ERROR_INV_RSRC_NAME;
    }
    if (const ViStatus status = ResolveResource(name, found); status != VI_SUCCESS) {
        return status;
    }
    if (type) {
        *type = InterfaceType(found.name.kind);
    }
    if (number) {
        *number = found.name.board;
    }
    return VI_SUCCESS;
}

void CopyText(const char* text, ViChar* out) {
    if (out) {
        std::snprintf(out, VI_FIND_BUFLEN, "%s", text);
    }
}

} // namespace

extern "C" {

ViStatus _VI_FUNC viParseRsrc(ViSession rmSesn, ViRsrc rsrcName, ViPUInt16 intfType,
                              ViPUInt16 intfNum) {
    return Guarded([&] {
        MappedResource found;
        return Parse(rmSesn, rsrcName, intfType, intfNum, found);
    });
}

ViStatus _VI_FUNC viParseRsrcEx(ViSession rmSesn, ViRsrc rsrcName, ViPUInt16 intfType,
                                ViPUInt16 intfNum, ViChar rsrcClass[],
                                ViChar expandedUnaliasedName[], ViChar aliasIfExists[]) {
    return Guarded([&] {
        MappedResource found;
        const ViStatus status = Parse(rmSesn, rsrcName, intfType, intfNum, found);
        if (status != VI_SUCCESS) {
            return status;
        }
        CopyText(ResourceClass(found.name.kind), rsrcClass);
        CopyText(found.name.canonical.c_str(), expandedUnaliasedName);
        // The resource map gives names, not aliases.
        CopyText("", aliasIfExists);
        return status;
    });
}

} // extern "C"
