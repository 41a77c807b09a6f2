// The VXI-11 core and abort channel messages a client sends and the replies it decodes
// (VXI-11 1.0, the RPC interface of its annex). Decoders answer nothing for a truncated or
// oversized reply.
#pragma once

#include "RpcMessage.h"
#include "Xdr.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace k2260::visa::vxi11 {

inline constexpr std::uint32_t kCoreProgram = 0x0607AF;
inline constexpr std::uint32_t kAsyncProgram = 0x0607B0;
inline constexpr std::uint32_t kVersion = 1;

inline constexpr RpcProcedure kCreateLink{kCoreProgram, kVersion, 10};
inline constexpr RpcProcedure kDeviceWrite{kCoreProgram, kVersion, 11};
inline constexpr RpcProcedure kDeviceRead{kCoreProgram, kVersion, 12};
inline constexpr RpcProcedure kDeviceReadStb{kCoreProgram, kVersion, 13};
inline constexpr RpcProcedure kDeviceTrigger{kCoreProgram, kVersion, 14};
inline constexpr RpcProcedure kDeviceClear{kCoreProgram, kVersion, 15};
inline constexpr RpcProcedure kDeviceLock{kCoreProgram, kVersion, 18};
inline constexpr RpcProcedure kDeviceUnlock{kCoreProgram, kVersion, 19};
inline constexpr RpcProcedure kDestroyLink{kCoreProgram, kVersion, 23};
inline constexpr RpcProcedure kDeviceAbort{kAsyncProgram, kVersion, 1};

// Operation flags.
inline constexpr std::uint32_t kFlagWaitLock = 1;
inline constexpr std::uint32_t kFlagEnd = 8;
inline constexpr std::uint32_t kFlagTermCharSet = 128;
// Why a device_read ended.
inline constexpr std::int32_t kReasonRequestCount = 1;
inline constexpr std::int32_t kReasonTermChar = 2;
inline constexpr std::int32_t kReasonEnd = 4;

// Device error codes that change what the caller is told.
inline constexpr std::int32_t kErrorNone = 0;
inline constexpr std::int32_t kErrorDeviceNotAccessible = 3;
inline constexpr std::int32_t kErrorInvalidLink = 4;
inline constexpr std::int32_t kErrorOutOfResources = 9;
inline constexpr std::int32_t kErrorOperationNotSupported = 8;
inline constexpr std::int32_t kErrorDeviceLocked = 11;
inline constexpr std::int32_t kErrorNoLockHeld = 12;
inline constexpr std::int32_t kErrorIoTimeout = 15;
inline constexpr std::int32_t kErrorAbort = 23;

XdrWriter CreateLinkParms(std::int32_t clientId, std::uint32_t lockTimeout,
                          std::string_view device);
XdrWriter WriteParms(std::int32_t link, std::uint32_t ioTimeout, std::uint32_t lockTimeout,
                     std::uint32_t flags, std::span<const std::uint8_t> data);
XdrWriter ReadParms(std::int32_t link, std::uint32_t requestSize, std::uint32_t ioTimeout,
                    std::uint32_t lockTimeout, std::uint32_t flags, std::uint8_t termChar);
XdrWriter GenericParms(std::int32_t link, std::uint32_t flags, std::uint32_t lockTimeout,
                       std::uint32_t ioTimeout);
XdrWriter LinkParm(std::int32_t link);
XdrWriter LockParms(std::int32_t link, std::uint32_t flags, std::uint32_t lockTimeout);

struct CreateLinkResp {
    std::int32_t error = 0;
    std::int32_t link = 0;
    std::uint16_t abortPort = 0;
    std::uint32_t maxReceiveSize = 0;
};
struct WriteResp {
    std::int32_t error = 0;
    std::uint32_t size = 0;
};
struct ReadResp {
    std::int32_t error = 0;
    std::int32_t reason = 0;
    std::span<const std::uint8_t> data; // views the decoded results
};
struct ReadStbResp {
    std::int32_t error = 0;
    std::uint8_t statusByte = 0;
};

std::optional<CreateLinkResp> DecodeCreateLinkResp(std::span<const std::uint8_t> results);
std::optional<WriteResp> DecodeWriteResp(std::span<const std::uint8_t> results);
// At most maxData bytes of data: a device must not send more than was asked for.
std::optional<ReadResp> DecodeReadResp(std::span<const std::uint8_t> results, std::size_t maxData);
std::optional<ReadStbResp> DecodeReadStbResp(std::span<const std::uint8_t> results);
// Device_Error: the error code alone.
std::optional<std::int32_t> DecodeDeviceError(std::span<const std::uint8_t> results);

} // namespace k2260::visa::vxi11
