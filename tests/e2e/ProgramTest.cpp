#include <gtest/gtest.h>
TEST(ProgramTest, Placeholder) {}
