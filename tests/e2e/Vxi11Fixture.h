// The simulator with VXI-11 on a free port, a resource map that reaches it by a TCPIP INSTR
// name and by mapped VXI and GPIB names (GPIB0::4 is a device the simulator refuses), our
// VISA's resource manager, and text-level I/O.
#pragma once

#include "ScratchDirectory.h"
#include "Simulator.h"
#include "visa.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

class Vxi11Fixture : public ::testing::Test {
protected:
    // Starts the simulator with these options and --vxi11-port 0.
    void Start(std::vector<std::string> options = {});
    void TearDown() override;

    ViSession Open(const std::string& name);
    static ViStatus Write(ViSession vi, const std::string& text);
    struct Read {
        ViStatus status;
        std::string text;
    };
    static Read ReadText(ViSession vi, ViUInt32 count = 256);

    ScratchDirectory scratch_;
    std::unique_ptr<Simulator> sim_;
    ViSession rm_ = VI_NULL;
};

} // namespace e2e
