#include "ResourceResolution.h"

#include "visa.h"

namespace k2260::visa {

ViStatus ResolveResource(const char* text, MappedResource& resource) {
    const auto name = ParseResourceName(text);
    if (!name) {
        return VI_ERROR_INV_RSRC_NAME;
    }
    const ResourceMap map = ResourceMap::Load();
    if (const MappedResource* mapped = map.Find(name->canonical)) {
        resource = *mapped;
        return VI_SUCCESS;
    }
    if (name->kind != ResourceKind::TcpipSocket && name->kind != ResourceKind::TcpipInstr) {
        return VI_ERROR_RSRC_NFOUND;
    }
    resource.name = *name;
    resource.host = name->host;
    resource.port = name->port;
    resource.vxi11Device = name->device;
    return VI_SUCCESS;
}

} // namespace k2260::visa
