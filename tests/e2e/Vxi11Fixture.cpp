/*
 * Starts a simulator, publishes a resource map that points at its port and opens the resource
 * manager that the tests work through. Start has to come before Open, which needs rm_. TearDown
 * undoes both the session and the environment variable, so one test's map does not reach the next.
 */
#include "Vxi11Fixture.h"

#include <cstdlib>

namespace e2e {

void Vxi11Fixture::Start(std::vector<std::string> options) {
    options.insert(options.end(), {"--vxi11-port", "0"});
    sim_ = std::make_unique<Simulator>(scratch_.Path(), "sim", options);
    const std::string port = " vxi11-port=" + std::to_string(sim_->Vxi11Port());
    const auto map = scratch_.Write(
        "visa-resources", "TCPIP0::127.0.0.1::inst0::INSTR" + port + "\n" +
                              "VXI0::8::INSTR  TCPIP0::127.0.0.1::gpib0,9::INSTR" + port +
                              " manf=0x0C4B model=0x0226 slot=8\n" +
                              "GPIB0::4::INSTR  TCPIP0::127.0.0.1::gpib0,4::INSTR" + port + "\n");
    ::setenv("K2260_VISA_RESOURCES", map.c_str(), 1);
    ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);
}

void Vxi11Fixture::TearDown() {
    // rm_ is still null if a test ended before opening the resource manager.
    if (rm_ != VI_NULL) {
        viClose(rm_);
    }
    ::unsetenv("K2260_VISA_RESOURCES");
}

ViSession Vxi11Fixture::Open(const std::string& name) {
    ViSession vi = VI_NULL;
    EXPECT_EQ(viOpen(rm_, const_cast<ViRsrc>(name.c_str()), VI_NULL, 0, &vi), VI_SUCCESS) << name;
    return vi;
}

ViStatus Vxi11Fixture::Write(ViSession vi, const std::string& text) {
    ViUInt32 written = 0;
    const ViStatus status = viWrite(vi, reinterpret_cast<ViBuf>(const_cast<char*>(text.data())),
                                    static_cast<ViUInt32>(text.size()), &written);
    // The full length is required only of a successful write; a failed one may stop anywhere.
    EXPECT_TRUE(status < 0 || written == text.size());
    return status;
}

Vxi11Fixture::Read Vxi11Fixture::ReadText(ViSession vi, ViUInt32 count) {
    std::string buffer(count, '\0');
    ViUInt32 read = 0;
    const ViStatus status = viRead(vi, reinterpret_cast<ViBuf>(buffer.data()), count, &read);
    // Cuts the buffer to the bytes received, so a failed read that delivered nothing gives an
    // empty text.
    buffer.resize(read);
    return {status, buffer};
}

} // namespace e2e
