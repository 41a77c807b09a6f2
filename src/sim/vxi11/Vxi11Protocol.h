// The numbers of VXI-11 (programs, procedures, Device_ErrorCode values, flags) and of the
// portmapper and rpcbind that tell clients where it is.
#pragma once

#include <cstdint>

namespace k2260sim::vxi11 {

inline constexpr uint32_t kCoreProgram = 0x0607AF;
inline constexpr uint32_t kAsyncProgram = 0x0607B0;
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kPortmapperProgram = 100000;
// Version 2 is the portmapper's GETPORT; 3 and 4 are rpcbind's GETADDR, which libtirpc
// clients (liblxi among them) ask first.
inline constexpr uint32_t kPortmapperVersion = 2;
inline constexpr uint32_t kRpcbindVersion = 4;
inline constexpr uint32_t kProtocolTcp = 6;

enum Procedure : uint32_t {
    kNull = 0,
    kDeviceAbort = 1,
    kPortmapperGetPort = 3, // GETADDR in versions 3 and 4
    kCreateLink = 10,
    kDeviceWrite = 11,
    kDeviceRead = 12,
    kDeviceReadStb = 13,
    kDeviceTrigger = 14,
    kDeviceClear = 15,
    kDeviceRemote = 16,
    kDeviceLocal = 17,
    kDeviceLock = 18,
    kDeviceUnlock = 19,
    kDeviceEnableSrq = 20,
    kDeviceDocmd = 22,
    kDestroyLink = 23,
    kCreateInterruptChannel = 25,
    kDestroyInterruptChannel = 26,
};

// Device_ErrorCode values.
inline constexpr int32_t kNoError = 0;
inline constexpr int32_t kDeviceNotAccessible = 3;
inline constexpr int32_t kInvalidLink = 4;
inline constexpr int32_t kOperationNotSupported = 8;
inline constexpr int32_t kOutOfResources = 9;
inline constexpr int32_t kDeviceLocked = 11;
inline constexpr int32_t kNoLockHeld = 12;
inline constexpr int32_t kIoTimeout = 15;
inline constexpr int32_t kAborted = 23;

inline constexpr uint32_t kFlagEnd = 8;
inline constexpr uint32_t kFlagTermCharSet = 128;
inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

// The most data one device_write may carry (the link's maxRecvSize).
inline constexpr uint32_t kMaxReceiveSize = 64 * 1024;

// The services the simulator listens for, each on a port of its own.
enum class Service { kCore, kAbort, kPortmapper };

} // namespace k2260sim::vxi11
