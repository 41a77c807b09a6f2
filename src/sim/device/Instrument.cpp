#include "device/Instrument.h"

namespace k2260sim {

void Instrument::SetRunning(bool on) {
    running = on;
    const int others = status.OperationCondition() & ~kOperRunning;
    status.SetOperationCondition(on ? others | kOperRunning : others);
}

void Instrument::Reset() {
    SetRunning(false);
    generator = GeneratorSettings{};
    companion = CompanionSettings{};
}

} // namespace k2260sim
