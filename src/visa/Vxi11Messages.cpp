/*
 * Builds the argument blocks of the VXI-11 calls and takes their replies apart. XDR carries no
 * field names or tags, so the order of the Put and Get calls is the wire format, and swapping two
 * of them still compiles. The encoders return a filled XdrWriter whose bytes the RPC layer sends.
 * The decoders read through XdrReader, return nullopt at the first field that is missing or out of
 * range, and leave the device's error code to the caller.
 */
#include "Vxi11Messages.h"

namespace k2260::visa::vxi11 {

XdrWriter CreateLinkParms(std::int32_t clientId, std::uint32_t lockTimeout,
                          std::string_view device) {
    XdrWriter parms;
    parms.PutInt32(clientId);
    parms.PutBool(false); // lockDevice
    parms.PutUint32(lockTimeout);
    parms.PutString(device);
    return parms;
}

XdrWriter WriteParms(std::int32_t link, std::uint32_t ioTimeout, std::uint32_t lockTimeout,
                     std::uint32_t flags, std::span<const std::uint8_t> data) {
    XdrWriter parms;
    parms.PutInt32(link);
    parms.PutUint32(ioTimeout);
    parms.PutUint32(lockTimeout);
    parms.PutUint32(flags);
    // The data goes last as length, bytes and padding: 5 bytes take 4 + 5 + 3 = 12.
    parms.PutOpaque(data);
    return parms;
}

XdrWriter ReadParms(std::int32_t link, std::uint32_t requestSize, std::uint32_t ioTimeout,
                    std::uint32_t lockTimeout, std::uint32_t flags, std::uint8_t termChar) {
    XdrWriter parms;
    parms.PutInt32(link);
    parms.PutUint32(requestSize);
    parms.PutUint32(ioTimeout);
    parms.PutUint32(lockTimeout);
    parms.PutUint32(flags);
    // The character fills a whole 32-bit word. It counts only when flags hold kFlagTermCharSet.
    parms.PutUint32(termChar);
    return parms;
}

// Here the lock time-out comes before the I/O time-out, the reverse of WriteParms and ReadParms.
XdrWriter GenericParms(std::int32_t link, std::uint32_t flags, std::uint32_t lockTimeout,
                       std::uint32_t ioTimeout) {
    XdrWriter parms;
    parms.PutInt32(link);
    parms.PutUint32(flags);
    parms.PutUint32(lockTimeout);
    parms.PutUint32(ioTimeout);
    return parms;
}

XdrWriter LinkParm(std::int32_t link) {
    XdrWriter parms;
    parms.PutInt32(link);
    return parms;
}

XdrWriter LockParms(std::int32_t link, std::uint32_t flags, std::uint32_t lockTimeout) {
    XdrWriter parms;
    parms.PutInt32(link);
    parms.PutUint32(flags);
    parms.PutUint32(lockTimeout);
    return parms;
}

std::optional<CreateLinkResp> DecodeCreateLinkResp(std::span<const std::uint8_t> results) {
    XdrReader reader(results);
    CreateLinkResp resp;
    std::uint32_t abortPort = 0;
    // The port travels as 32 bits. Without the range check 70000 would be cut to port 4464 by the
    // cast below.
    if (!reader.GetInt32(resp.error) || !reader.GetInt32(resp.link) ||
        !reader.GetUint32(abortPort) || !reader.GetUint32(resp.maxReceiveSize) ||
        abortPort > 0xFFFF) {
        return std::nullopt;
    }
    resp.abortPort = static_cast<std::uint16_t>(abortPort);
    return resp;
}

std::optional<WriteResp> DecodeWriteResp(std::span<const std::uint8_t> results) {
    XdrReader reader(results);
    WriteResp resp;
    if (!reader.GetInt32(resp.error) || !reader.GetUint32(resp.size)) {
        return std::nullopt;
    }
    return resp;
}

std::optional<ReadResp> DecodeReadResp(std::span<const std::uint8_t> results, std::size_t maxData) {
    XdrReader reader(results);
    ReadResp resp;
    // GetOpaque copies nothing, so the results buffer must outlive the returned data.
    if (!reader.GetInt32(resp.error) || !reader.GetInt32(resp.reason) ||
        !reader.GetOpaque(resp.data, maxData)) {
        return std::nullopt;
    }
    return resp;
}

std::optional<ReadStbResp> DecodeReadStbResp(std::span<const std::uint8_t> results) {
    XdrReader reader(results);
    ReadStbResp resp;
    std::uint32_t statusByte = 0;
    // The status byte also arrives as a 32-bit word; a value above 0xFF is refused, not cut down.
    if (!reader.GetInt32(resp.error) || !reader.GetUint32(statusByte) || statusByte > 0xFF) {
        return std::nullopt;
    }
    resp.statusByte = static_cast<std::uint8_t>(statusByte);
    return resp;
}

std::optional<std::int32_t> DecodeDeviceError(std::span<const std::uint8_t> results) {
    XdrReader reader(results);
    std::int32_t error = 0;
    if (!reader.GetInt32(error)) {
        return std::nullopt;
    }
    return error;
}

} // namespace k2260::visa::vxi11
