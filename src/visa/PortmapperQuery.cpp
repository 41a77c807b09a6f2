/*
 * Connects to the portmapper, makes one call and checks the answer; a single deadline covers both
 * the connection and the call.
 */
#include "PortmapperQuery.h"

#include "RpcClient.h"
#include "visa.h"

namespace k2260::visa {
namespace {

constexpr std::uint16_t kPortmapperPort = 111;
constexpr RpcProcedure kGetPort{100000, 2, 3};
constexpr std::uint32_t kProtocolTcp = 6;

} // namespace

ViStatus QueryPortmapper(const std::string& host, std::uint32_t program, std::uint32_t version,
                         const Deadline& deadline, std::uint16_t& port) {
    std::unique_ptr<RpcClient> client;
    if (const ViStatus status = RpcClient::Connect(host, kPortmapperPort, deadline, client);
        status != VI_SUCCESS) {
        return status;
    }
    XdrWriter mapping;
    mapping.PutUint32(program);
    mapping.PutUint32(version);
    mapping.PutUint32(kProtocolTcp);
    // The port field of the mapping, which the protocol ignores in this request.
    mapping.PutUint32(0);
    std::vector<std::uint8_t> results;
    if (const ViStatus status = client->Call(kGetPort, mapping, deadline, results);
        status != VI_SUCCESS) {
        // Only running out of time is passed on; other call failures count as a program not found.
        // A failed connection keeps its own status.
        return status == VI_ERROR_TMO ? status : VI_ERROR_RSRC_NFOUND;
    }
    XdrReader reader(results);
    std::uint32_t answer = 0;
    // Checked before narrowing: 65536 would otherwise become port 0.
    if (!reader.GetUint32(answer) || answer == 0 || answer > 65535) {
        return VI_ERROR_RSRC_NFOUND; // 0: the program is not registered
    }
    port = static_cast<std::uint16_t>(answer);
    return VI_SUCCESS;
}

} // namespace k2260::visa
