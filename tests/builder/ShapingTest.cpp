// Resampling (the rule written beside Resample), scaling, the point count and scaling fields,
// and the preview's reduction to the plot's columns.
#include "builder/PreviewTrace.h"
#include "builder/Resampling.h"
#include "builder/Scaling.h"
#include "builder/SegmentShaping.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace {

using builder::Resample;
using builder::Samples;

// At equal length each position falls on a sample, so the values must come back exactly, without
// rounding.
TEST(Resampling, TheSameLengthKeepsTheValues) {
    const Samples source{{1, 5, -2, 7}, {}};
    EXPECT_EQ(Resample(source, 4), source.values);
}

TEST(Resampling, LongerInterpolatesOnTheLineBetweenSamples) {
    // Positions k * 2 / 4: 0, 0.5, 1, 1.5, 2.
    EXPECT_EQ(Resample({{0, 1, -1}, {}}, 5), (std::vector<double>{0, 0.5, 1, 0, -1}));
}

// The step is 1000 / 10 = 100 samples, so each output point lands on a sample and both ends are
// kept. The samples between are passed over, not averaged.
TEST(Resampling, ShorterKeepsTheEndsAndPassesThroughPositions) {
    std::vector<double> ramp(1001);
    std::iota(ramp.begin(), ramp.end(), 0.0);
    const auto out = Resample({ramp, {}}, 11);
    ASSERT_EQ(out.size(), 11u);
    for (std::size_t k = 0; k < out.size(); ++k) {
        EXPECT_DOUBLE_EQ(out[k], 100.0 * static_cast<double>(k));
    }
}

TEST(Resampling, TimesPlaceThePoints) {
    // Uneven times: the value at t is read off the line through the samples around it.
    const Samples source{{0, 10, 20}, {0, 1, 4}};
    const auto out = Resample(source, 5); // t = 0, 1, 2, 3, 4
    ASSERT_EQ(out.size(), 5u);
    EXPECT_DOUBLE_EQ(out[0], 0);
    EXPECT_DOUBLE_EQ(out[1], 10);
    // t = 2 lies a third of the way from the sample at time 1 to the one at time 4, so the value
    // is 10 + 10 * (2 - 1) / 3.
    EXPECT_NEAR(out[2], 10 + 10.0 / 3, 1e-12);
    EXPECT_NEAR(out[3], 10 + 20.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(out[4], 20);
}

// A single sample has no neighbour to draw a line to, so it is repeated, and its time, here 3, has
// no effect.
TEST(Resampling, OneSampleFillsTheSegment) {
    EXPECT_EQ(Resample({{0.5}, {}}, 4), (std::vector<double>(4, 0.5)));
    EXPECT_EQ(Resample({{0.5}, {3}}, 4), (std::vector<double>(4, 0.5)));
}

TEST(Scaling, AsTheyStandChangesNothing) {
    std::vector<double> values{3, -1, 2};
    // The peak of 5 and offset of 1 would change the values if this mode used them.
    builder::ApplyScaling(values, {builder::ScalingMode::kAsTheyStand, 5, 1});
    EXPECT_EQ(values, (std::vector<double>{3, -1, 2}));
}

// The lowest value goes to offset - peak and the highest to offset + peak, here -1.5 and 2.5. A
// value of 2.5, a quarter of the way up, becomes -1.5 + 0.25 * 4 = -0.5.
TEST(Scaling, PeakAndOffsetStretchesFromLowestToHighest) {
    std::vector<double> values{0, 10, 5, 2.5};
    builder::ApplyScaling(values, {builder::ScalingMode::kPeakAndOffset, 2, 0.5});
    EXPECT_EQ(values, (std::vector<double>{-1.5, 2.5, 0.5, -0.5}));
}

// With lowest equal to highest there is no span to divide by, so the points take the offset and
// the peak plays no part.
TEST(Scaling, FlatValuesBecomeTheOffset) {
    std::vector<double> values{3, 3, 3, 3};
    builder::ApplyScaling(values, {builder::ScalingMode::kPeakAndOffset, 2, -0.25});
    EXPECT_EQ(values, (std::vector<double>(4, -0.25)));
}

// Both ends of the range belong to it, so 5.12 and -5.12 pass and 5.2 at index 3 is the first
// outside. NaN counts as outside too. The index counts from 0 but the message from 1, so index 3
// is shown as point 4.
TEST(Scaling, TheFirstPointBeyondTheRangeIsNamed) {
    const std::vector<double> values{0, 5.12, -5.12, 5.2, 7};
    EXPECT_EQ(builder::FirstOutside(values, -5.12, 5.12), 3u);
    EXPECT_EQ(builder::FirstOutside(std::vector<double>{0, 1}, -5.12, 5.12), std::nullopt);
    EXPECT_EQ(builder::FirstOutside(std::vector<double>{NAN}, -1, 1), 0u);
    EXPECT_EQ(builder::OutsideRangeMessage(3, 5.2, -5.12, 5.12),
              "Point 4 (5.2 V) lies beyond the instrument's amplitude range of -5.12 to 5.12 V. "
              "Nothing was sent.");
}

// The count matters only when the text is taken; refused cases leave it at 0.
struct CountCase {
    const char* text;
    bool taken;
    int32_t count;
};

class PointCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(PointCount, IsAWholeNumberFromFourTo262144) {
    const auto count = builder::ReadPointCount(GetParam().text);
    ASSERT_EQ(static_cast<bool>(count), GetParam().taken) << GetParam().text;
    if (count) {
        EXPECT_EQ(*count, GetParam().count);
    } else {
        EXPECT_EQ(count.Message(), "The number of points must be a whole number from 4 to 262144.");
    }
}

// The cases sit on both sides of each bound. Blanks around the number are accepted, but an
// exponent, trailing letters, or digits too many for an int32_t are refused with the same message.
INSTANTIATE_TEST_SUITE_P(Texts, PointCount,
                         ::testing::Values(CountCase{"4", true, 4},
                                           CountCase{" 262144 ", true, 262144},
                                           CountCase{"3", false, 0}, CountCase{"262145", false, 0},
                                           CountCase{"", false, 0}, CountCase{"1e3", false, 0},
                                           CountCase{"12abc", false, 0},
                                           CountCase{"99999999999999999999", false, 0}));

// The fields accept a decimal comma, so "2,5" is 2.5. A peak of 0 is refused while an offset may
// be negative. When the values are left as they stand, both fields may be empty.
TEST(ScalingFields, PeakAboveZeroAndAnOffset) {
    const auto scaling = builder::ReadScaling(builder::ScalingMode::kPeakAndOffset, "2,5", "-1");
    ASSERT_TRUE(scaling);
    EXPECT_EQ(scaling->peak, 2.5);
    EXPECT_EQ(scaling->offset, -1);
    EXPECT_EQ(builder::ReadScaling(builder::ScalingMode::kPeakAndOffset, "0", "0").Message(),
              "The peak amplitude must be a number of volts above 0.");
    EXPECT_EQ(builder::ReadScaling(builder::ScalingMode::kPeakAndOffset, "1", "x").Message(),
              "The offset must be a number of volts.");
    EXPECT_TRUE(builder::ReadScaling(builder::ScalingMode::kAsTheyStand, "", ""));
}

// The suggestion is the source's length, raised to 4 or lowered to 262144 where it falls outside.
TEST(SuggestedPoints, TheSourcesLengthWithinTheInstrumentsRange) {
    EXPECT_EQ(builder::SuggestedPointCount(4096), 4096);
    EXPECT_EQ(builder::SuggestedPointCount(1), 4);
    EXPECT_EQ(builder::SuggestedPointCount(1000000), 262144);
}

// x holds point numbers counted from 1, not indices. With fewer points than columns nothing is
// reduced.
TEST(Preview, AShortSegmentIsDrawnPointByPoint) {
    const std::vector<double> points{1, 2, 3};
    const auto trace = builder::PreviewOf(points, 100);
    EXPECT_EQ(trace.x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(trace.y, points);
}

// Each column gives two entries, its lowest and highest value, so a spike one point wide survives
// a reduction of about 524 points to a column.
TEST(Preview, ALongSegmentGivesEachColumnItsLowestAndHighest) {
    std::vector<double> points(262144);
    for (std::size_t k = 0; k < points.size(); ++k) {
        points[k] = std::sin(2 * M_PI * static_cast<double>(k) / 1024.0);
    }
    points[100000] = 7;  // a spike inside one column
    points[200000] = -9; // and a dip inside another
    constexpr int kColumns = 500;
    const auto trace = builder::PreviewOf(points, kColumns);
    ASSERT_EQ(trace.x.size(), 2u * kColumns);
    ASSERT_EQ(trace.y.size(), 2u * kColumns);
    EXPECT_EQ(trace.x.front(), 1);
    EXPECT_EQ(trace.x.back(), 262144);
    EXPECT_EQ(*std::max_element(trace.y.begin(), trace.y.end()), 7);
    EXPECT_EQ(*std::min_element(trace.y.begin(), trace.y.end()), -9);
    // Column c covers points [c * N / 500, (c + 1) * N / 500).
    const std::size_t spikeColumn = 100000 * kColumns / 262144;
    // 100000 * 500 / 262144 rounds down to column 190, which covers points 99615 to 100139, so its
    // pair stands at 380 and 381. Taking the larger of the two leaves the order within a pair
    // open; both share one x, which makes the column a vertical stroke.
    EXPECT_EQ(std::max(trace.y[2 * spikeColumn], trace.y[2 * spikeColumn + 1]), 7);
    EXPECT_EQ(trace.x[2 * spikeColumn], trace.x[2 * spikeColumn + 1]);
}

} // namespace
