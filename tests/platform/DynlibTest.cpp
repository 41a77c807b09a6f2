#include "platform/dynlib/LibraryLocations.h"
#include "platform/dynlib/SharedLibrary.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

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
    auto library =
        dynlib::SharedLibrary::Open("libc.so.6", dynlib::SharedLibrary::Visibility::Local);
    ASSERT_NE(library, nullptr);
    const auto length = dynlib::Bind<StrlenFunction>(*library, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("K2260"), 5u);
    EXPECT_EQ(library->Resolve("no_such_entry_k2260"), nullptr);
}

TEST(SharedLibrary, MissingLibraryGivesNullAndReason) {
    std::string error;
    EXPECT_EQ(dynlib::SharedLibrary::Open("/nonexistent/libnothing.so",
                                          dynlib::SharedLibrary::Visibility::Global, &error),
              nullptr);
    EXPECT_NE(error.find("libnothing"), std::string::npos);
}

TEST(SharedLibrary, OpenFirstSkipsCandidatesThatDoNotLoad) {
    auto library = dynlib::SharedLibrary::OpenFirst({"/nonexistent/a.so", "libc.so.6"},
                                                    dynlib::SharedLibrary::Visibility::Local);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->Path(), "libc.so.6");
    EXPECT_EQ(dynlib::SharedLibrary::OpenFirst({"/nonexistent/a.so"},
                                               dynlib::SharedLibrary::Visibility::Local),
              nullptr);
}

TEST(LibraryLocations, EnvironmentComesFirstThenVendorThenBesideProgram) {
    setenv("K2260_VISA_LIBRARY", "/opt/visa/libmyvisa.so", 1);
    setenv("K2260_DRIVER_LIBRARY", "/opt/drv/libdrv.so", 1);
    const auto dir = dynlib::ProgramDirectory();
    EXPECT_EQ(dynlib::VisaLibraryCandidates(),
              (std::vector<std::string>{"/opt/visa/libmyvisa.so", "libvisa.so",
                                        dir + "/libk2260visa.so"}));
    EXPECT_EQ(dynlib::DriverLibraryCandidates(),
              (std::vector<std::string>{"/opt/drv/libdrv.so", dir + "/libkvx2260.so"}));
    unsetenv("K2260_VISA_LIBRARY");
    unsetenv("K2260_DRIVER_LIBRARY");
    EXPECT_EQ(dynlib::VisaLibraryCandidates().front(), "libvisa.so");
    EXPECT_EQ(dynlib::DriverLibraryCandidates().size(), 1u);
}

} // namespace
