// IEEE 488.2 status reporting with the SCPI operation status register: the standard event
// status register and its enable, the service request enable, the error queue, and the
// operation condition, event and enable registers.
#pragma once

#include "device/ErrorQueue.h"

#include <cstdint>
#include <string_view>

namespace k2260sim {

namespace esr_bit {
inline constexpr int kOperationComplete = 1 << 0;
inline constexpr int kQueryError = 1 << 2;
inline constexpr int kDeviceError = 1 << 3;
inline constexpr int kExecutionError = 1 << 4;
inline constexpr int kCommandError = 1 << 5;
inline constexpr int kPowerOn = 1 << 7;
} // namespace esr_bit

namespace stb_bit {
inline constexpr int kErrorQueue = 1 << 2;
inline constexpr int kMessageAvailable = 1 << 4;
inline constexpr int kEventStatus = 1 << 5;
inline constexpr int kRequestService = 1 << 6;
inline constexpr int kOperation = 1 << 7;
} // namespace stb_bit

// Operation condition bit set while the generator runs (between INIT:IMM and ABOR).
inline constexpr int kOperRunning = 1 << 8;

class StatusRegisters {
public:
    StatusRegisters() : esr_(esr_bit::kPowerOn) {}

    // Queues an error and sets the event status bit of its class.
    void ReportError(int code, std::string_view detail = {});
    ErrorQueue& Errors() { return errors_; }

    int TakeEventStatus(); // *ESR? reads and clears
    void SetOperationComplete() { esr_ |= esr_bit::kOperationComplete; }
    int eventEnable = 0;   // *ESE
    int serviceEnable = 0; // *SRE

    void SetOperationCondition(int condition);
    int OperationCondition() const { return operCondition_; }
    int TakeOperationEvent(); // STAT:OPER? reads and clears
    int operationEnable = 0;  // STAT:OPER:ENAB

    // *STB?: messageAvailable tells whether output is waiting ahead of this reply.
    int StatusByte(bool messageAvailable) const;
    void Clear();                          // *CLS: event registers and error queue
    void Preset() { operationEnable = 0; } // STAT:PRES

private:
    ErrorQueue errors_;
    int esr_;
    int operCondition_ = 0;
    int operEvent_ = 0;
};

} // namespace k2260sim
