// How the driver finds its VISA: the one the process loaded with global symbols, as the front
// panel loads it, else one it loads itself, as a C program or Python ctypes needs (they load
// only the driver, with RTLD_NOW and local symbols). This program links neither library.
#include "ScriptedPeer.h"
#include "kvx2260.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace k2260::test {
namespace {

using Init = ViStatus (*)(ViRsrc, ViBoolean, ViBoolean, ViPSession);
using Query = ViStatus (*)(ViSession, ViString, ViPReal64);
using Close = ViStatus (*)(ViSession);
using Message = ViStatus (*)(ViSession, ViStatus, ViChar[]);

bool ProcessHasVisa() {
    return dlsym(RTLD_DEFAULT, "viOpenDefaultRM") != nullptr;
}

template <typename Entry>
Entry EntryOf(void* library, const char* name) {
    return reinterpret_cast<Entry>(dlsym(library, name));
}

// A copy of `library` in a folder of its own: a library instance of its own, with no other
// library beside it.
std::filesystem::path CopyAlone(const char* library, const char* folderName, const char* name) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / folderName;
    std::filesystem::create_directories(folder);
    const auto copy = folder / name;
    std::filesystem::copy_file(library, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

// Opens a session on a peer through the driver, reads a frequency and closes it.
void ReadAFrequencyThrough(void* driver) {
    const auto init = EntryOf<Init>(driver, "kvx2260_init");
    const auto query = EntryOf<Query>(driver, "kvx2260_cmdReal64_Q");
    const auto close = EntryOf<Close>(driver, "kvx2260_close");
    ASSERT_TRUE(init && query && close);
    ScriptedPeer peer(AnswerFrom({{"SOUR:FREQ?", "+1.00000000E+003\n"}, {"*ESR?", "+0\n"}}));
    std::string resource = peer.SocketResource();
    ViSession vi = VI_NULL;
    ASSERT_EQ(init(resource.data(), VI_FALSE, VI_FALSE, &vi), VI_SUCCESS);
    ViReal64 frequency = 0;
    char header[] = "SOUR:FREQ? ";
    EXPECT_EQ(query(vi, header, &frequency), VI_SUCCESS);
    EXPECT_EQ(frequency, 1000.0);
    EXPECT_EQ(close(vi), VI_SUCCESS);
}

TEST(DriverLoading, ADriverLoadedAloneLoadsTheVisaBesideIt) {
    if (ProcessHasVisa()) {
        GTEST_SKIP() << "a VISA is already loaded with global symbols in this process";
    }
    ::unsetenv("K2260_VISA_LIBRARY");
    void* driver = dlopen(K2260_DRIVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(driver, nullptr) << dlerror();
    ReadAFrequencyThrough(driver);
    EXPECT_NE(dlopen(K2260_VISA_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "our VISA beside the driver was to be loaded";
    EXPECT_FALSE(ProcessHasVisa()) << "the driver's VISA must not stand in for anyone else's";
}

TEST(DriverLoading, WithoutAnyVisaOpeningSaysSo) {
    if (ProcessHasVisa() || dlopen("libvisa.so", RTLD_NOW | RTLD_LOCAL)) {
        GTEST_SKIP() << "a VISA is installed or loaded here";
    }
    const auto copy = CopyAlone(K2260_DRIVER_LIBRARY, "k2260-driver-alone", "libkvx2260.so");
    ::setenv("K2260_VISA_LIBRARY", "/nonexistent/libnovisa.so", 1);
    void* driver = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(driver, nullptr) << dlerror();
    const auto init = EntryOf<Init>(driver, "kvx2260_init");
    const auto message = EntryOf<Message>(driver, "kvx2260_error_message");
    ASSERT_TRUE(init && message);
    char resource[] = "TCPIP0::127.0.0.1::5025::SOCKET";
    ViSession vi = 12345;
    EXPECT_EQ(init(resource, VI_FALSE, VI_FALSE, &vi), KVX2260_ERROR_NO_VISA);
    EXPECT_EQ(vi, static_cast<ViSession>(VI_NULL));
    char text[KVX2260_TEXT_SIZE];
    EXPECT_EQ(message(VI_NULL, KVX2260_ERROR_NO_VISA, text), VI_SUCCESS);
    EXPECT_NE(std::string(text).find("No VISA library found"), std::string::npos) << text;
    ::unsetenv("K2260_VISA_LIBRARY");
}

// The process's VISA wins over the one beside the driver: a copy stands for a vendor's here,
// and only a session of that very library accepts its viWrite.
TEST(DriverLoading, DriverBindsToTheGloballyLoadedVisa) {
    const auto vendor = CopyAlone(K2260_VISA_LIBRARY, "k2260-vendor-visa", "libvendorvisa.so");
    void* visa = dlopen(vendor.c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(visa, nullptr) << dlerror();
    const auto copy = CopyAlone(K2260_DRIVER_LIBRARY, "k2260-driver-global", "libkvx2260.so");
    void* driver = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(driver, nullptr) << dlerror();

    using Write = ViStatus (*)(ViSession, ViBuf, ViUInt32, ViPUInt32);
    const auto init = EntryOf<Init>(driver, "kvx2260_init");
    const auto close = EntryOf<Close>(driver, "kvx2260_close");
    const auto write = EntryOf<Write>(visa, "viWrite");
    ASSERT_TRUE(init && close && write);

    ScriptedPeer peer(AnswerFrom({{"*ESR?", "+0\n"}}));
    std::string resource = peer.SocketResource();
    ViSession vi = VI_NULL;
    ASSERT_EQ(init(resource.data(), VI_FALSE, VI_FALSE, &vi), VI_SUCCESS);
    // The driver's session is a session of this VISA library.
    char command[] = "*CLS\n";
    ViUInt32 written = 0;
    EXPECT_EQ(write(vi, reinterpret_cast<ViBuf>(command), 5, &written), 0);
    ASSERT_TRUE(peer.WaitForMessages(2));
    EXPECT_EQ(peer.Messages(), (std::vector<std::string>{"*ESR?", "*CLS"}));
    EXPECT_EQ(close(vi), VI_SUCCESS);
}

} // namespace
} // namespace k2260::test
