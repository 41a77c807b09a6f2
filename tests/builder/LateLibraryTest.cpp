/*
 * Checks that a shared library is loaded when an entry is first bound, and that a failed binding
 * leaves the function pointer null and a reason in the string. A successful one leaves the string
 * empty. The C maths library serves as the library that can be loaded.
 */
#include "builder/LateLibrary.h"

#include <gtest/gtest.h>

namespace builder {
namespace {

using Cosine = double (*)(double);

TEST(LateLibraryTest, BindsAnEntryOfTheLibraryLoadedOnFirstUse) {
    LateLibrary library("libm.so.6");
    Cosine cosine = nullptr;
    std::string failure;
    library.Bind(cosine, "cos", failure);
    ASSERT_NE(cosine, nullptr) << failure;
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(failure, "");
}

TEST(LateLibraryTest, SaysWhichEntryIsMissing) {
    LateLibrary library("libm.so.6");
    Cosine missing = nullptr;
    std::string failure;
    library.Bind(missing, "k2260_no_such_entry", failure);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(failure, "libm.so.6 has no k2260_no_such_entry");
}

// The second attempt on the same object must give the full reason again, so a failed load may not
// leave later callers with an empty message.
TEST(LateLibraryTest, SaysWhyALibraryCannotBeLoadedAtEveryBinding) {
    LateLibrary library("libk2260-not-installed.so.9");
    for (int attempt = 0; attempt < 2; ++attempt) {
        Cosine cosine = nullptr;
        std::string failure;
        library.Bind(cosine, "cos", failure);
        EXPECT_EQ(cosine, nullptr);
        EXPECT_EQ(failure.rfind("libk2260-not-installed.so.9 cannot be loaded: ", 0), 0u)
            << failure;
        EXPECT_NE(failure.find("libk2260-not-installed.so.9: cannot open"), std::string::npos)
            << failure;
    }
}

} // namespace
} // namespace builder
