#include "device/StatusRegisters.h"

namespace k2260sim {

void StatusRegisters::ReportError(int code, std::string_view detail) {
    errors_.Push(code, detail);
    if (code <= -100 && code > -200) {
        esr_ |= esr_bit::kCommandError;
    } else if (code <= -200 && code > -300) {
        esr_ |= esr_bit::kExecutionError;
    } else if (code <= -400 && code > -500) {
        esr_ |= esr_bit::kQueryError;
    } else {
        esr_ |= esr_bit::kDeviceError; // -3xx and device-specific positive numbers
    }
}

int StatusRegisters::TakeEventStatus() {
    const int value = esr_;
    esr_ = 0;
    return value;
}

void StatusRegisters::SetOperationCondition(int condition) {
    operEvent_ |= condition & ~operCondition_; // positive transitions are latched
    operCondition_ = condition;
}

int StatusRegisters::TakeOperationEvent() {
    const int value = operEvent_;
    operEvent_ = 0;
    return value;
}

int StatusRegisters::StatusByte(bool messageAvailable) const {
    int stb = 0;
    if (!errors_.Empty()) {
        stb |= stb_bit::kErrorQueue;
    }
    if (messageAvailable) {
        stb |= stb_bit::kMessageAvailable;
    }
    if ((esr_ & eventEnable) != 0) {
        stb |= stb_bit::kEventStatus;
    }
    if ((operEvent_ & operationEnable) != 0) {
        stb |= stb_bit::kOperation;
    }
    if ((stb & serviceEnable & ~stb_bit::kRequestService) != 0) {
        stb |= stb_bit::kRequestService;
    }
    return stb;
}

void StatusRegisters::Clear() {
    esr_ = 0;
    operEvent_ = 0;
    errors_.Clear();
}

} // namespace k2260sim
