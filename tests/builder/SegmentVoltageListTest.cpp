// The voltage list a segment is sent with, shared by the segment panel and the builder.
#include "lists/SegmentVoltageList.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(SegmentVoltageList, FixedSixDecimalsCommasAndOneBlankAtTheEnd) {
    EXPECT_EQ(SegmentVoltageList(std::vector<double>{0, 1.5, -0.25}),
              "0.000000,1.500000,-0.250000 ");
    EXPECT_EQ(SegmentVoltageList(std::vector<double>{2}), "2.000000 ");
    EXPECT_EQ(SegmentVoltageList(std::vector<double>{}), "");
}

} // namespace
