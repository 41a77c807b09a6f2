/*
 * Checks two ways of finding a function by name, a table filled by hand and a shared library
 * opened at run time, both reached through the same Bind template, which gives back a typed
 * function pointer. A name or library that cannot be found is expected to give null. The later
 * tests turn to where libraries are looked for: OpenFirst walks a list of paths in order, and the
 * candidate functions build such lists from environment variables and the program's own directory.
 */
#include "platform/dynlib/LibraryLocations.h"
#include "platform/dynlib/SharedLibrary.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>

namespace {

using StrlenFunction = size_t (*)(const char*);

int Twice(int value) {
    return 2 * value;
}

TEST(EntryTable, BindsRegisteredEntriesAndAnswersNullForOthers) {
    dynlib::EntryTable table;
    table.Add("twice", &Twice);
    const auto twice = dynlib::Bind<int (*)(int)>(table, "twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(table.Resolve("missing"), nullptr);
    table.Remove("twice");
    EXPECT_EQ(table.Resolve("twice"), nullptr);
}

TEST(SharedLibrary, LoadsByNameAndBindsEntries) {
    // This needs a system whose C library is found under this name, as on Linux with glibc.
    auto library =
        dynlib::SharedLibrary::Open("libc.so.6", dynlib::SharedLibrary::Visibility::Local);
    ASSERT_NE(library, nullptr);
    const auto length = dynlib::Bind<StrlenFunction>(*library, "strlen");
    ASSERT_NE(length, nullptr);
    // Calling through the pointer shows that the address found is the right function: five
    // characters give a length of 5.
    EXPECT_EQ(length("K2260"), 5u);
    EXPECT_EQ(library->Resolve("no_such_entry_k2260"), nullptr);
}

TEST(SharedLibrary, MissingLibraryGivesNullAndReason) {
    std::string error;
    EXPECT_EQ(dynlib::SharedLibrary::Open("/nonexistent/libnothing.so",
                                          dynlib::SharedLibrary::Visibility::Global, &error),
              nullptr);
    // The failed path has to appear in the reason, so a log of the message tells which library was
    // meant.
    EXPECT_NE(error.find("libnothing"), std::string::npos);
}

TEST(SharedLibrary, OpenFirstSkipsCandidatesThatDoNotLoad) {
    auto library = dynlib::SharedLibrary::OpenFirst({"/nonexistent/a.so", "libc.so.6"},
                                                    dynlib::SharedLibrary::Visibility::Local);
    ASSERT_NE(library, nullptr);
    // Path gives the candidate that loaded, not the first one tried, so a caller can tell which
    // entry of the list won.
    EXPECT_EQ(library->Path(), "libc.so.6");
    EXPECT_EQ(dynlib::SharedLibrary::OpenFirst({"/nonexistent/a.so"},
                                               dynlib::SharedLibrary::Visibility::Local),
              nullptr);
}

TEST(LibraryLocations, EnvironmentComesFirstThenVendorThenBesideProgramThenInstalledFolder) {
    // The last argument makes setenv replace a value already set outside, so the result does not
    // depend on the shell running the tests.
    setenv("K2260_VISA_LIBRARY", "/opt/visa/libmyvisa.so", 1);
    setenv("K2260_DRIVER_LIBRARY", "/opt/drv/libdrv.so", 1);
    const auto dir = dynlib::ProgramDirectory();
    const auto visa = dynlib::VisaLibraryCandidates();
    const auto driver = dynlib::DriverLibraryCandidates();
    ASSERT_EQ(visa.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(visa.begin(), visa.begin() + 3),
              (std::vector<std::string>{"/opt/visa/libmyvisa.so", "libvisa.so",
                                        dir + "/libk2260visa.so"}));
    ASSERT_EQ(driver.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(driver.begin(), driver.begin() + 2),
              (std::vector<std::string>{"/opt/drv/libdrv.so", dir + "/libkvx2260.so"}));
    // Installed: <prefix>/bin/k2260-sfp finds <prefix>/lib/<multiarch>/k2260/, named without "..".
    const std::string prefix = std::filesystem::path(dir).parent_path().string() + "/lib/";
    for (const auto& [installed, name] : {std::pair{visa.back(), "/k2260/libk2260visa.so"},
                                          std::pair{driver.back(), "/k2260/libkvx2260.so"}}) {
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(installed.rfind(prefix, 0), 0u) << installed;
        EXPECT_TRUE(installed.ends_with(name)) << installed;
        EXPECT_EQ(installed.find(".."), std::string::npos) << installed;
    }
    unsetenv("K2260_VISA_LIBRARY");
    unsetenv("K2260_DRIVER_LIBRARY");
    // With the variables gone their entries vanish instead of staying as empty strings: the driver
    // list shrinks from 3 to 2.
    EXPECT_EQ(dynlib::VisaLibraryCandidates().front(), "libvisa.so");
    EXPECT_EQ(dynlib::DriverLibraryCandidates().size(), 2u);
}

} // namespace
