// Feeds arbitrary bytes through the simulator's framing, parser and instrument model, as a
// peer on the socket would.
#include "bus/LineAssembler.h"
#include "commands/Device.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    k2260sim::Device device(k2260sim::DeviceConfig{});
    k2260sim::LineAssembler assembler(4096);
    std::vector<k2260sim::AssembledLine> lines;
    assembler.Feed(std::string_view(reinterpret_cast<const char*>(data), size), lines);
    assembler.Feed("\n", lines);
    for (const k2260sim::AssembledLine& line : lines) {
        if (line.overlong) {
            device.ExecuteOverrun(line.text);
        } else {
            device.Execute(line.text);
        }
    }
    return 0;
}
