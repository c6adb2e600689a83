/*
 * Tests gradientLines and gradientColour. gradientLines splits an area into one-pixel lines and
 * colours each line with a step of the blend from the first Rgb to the second. Styles 1 and 2 draw
 * horizontal lines from top and from bottom, 3 and 4 draw vertical lines from left and from right.
 * colourNumber packs the red, green and blue channels into one number.
 */
#include "clientinfo/Colours.h"
#include "clientinfo/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantora::clientinfo;

namespace {
const Rgb kPale{200, 230, 255};
const Rgb kBlueEnd{70, 150, 250};
const Rgb kGrey{210, 210, 210};

// The red channel is the low byte of a colour number.
int red(uint32_t c)
{
    return static_cast<int>(c & 0xFF);
}
} // namespace

TEST(Gradient, QueryWindowBlendFromPaleToStrongBlue)
{
    const auto lines = gradientLines(1, 400, 339, kPale, kBlueEnd);
    ASSERT_EQ(lines.size(), 340u);
    EXPECT_EQ(lines.front().colour, colourNumber(200, 230, 255));
    EXPECT_EQ(lines.back().colour, colourNumber(70, 150, 250));
    for (int k : {1, 2, 100, 169, 170, 338}) {
        const auto& l = lines[static_cast<std::size_t>(k)];
        EXPECT_EQ(l.y1, k);
        EXPECT_EQ(l.y2, k);
        EXPECT_EQ(l.x1, 0);
        EXPECT_EQ(l.x2, 400);
        EXPECT_EQ(red(l.colour), static_cast<int>(std::nearbyint(200 - (130.0 / 339) * k))) << k;
    }
    // Halves go to the even neighbour: 255 - (5/2) x 1 = 252.5 gives 252.
    EXPECT_EQ(gradientColour(1, 2, {0, 0, 255}, {0, 0, 250}), colourNumber(0, 0, 252));
    EXPECT_EQ(gradientColour(1, 2, {0, 0, 255}, {0, 0, 248}), colourNumber(0, 0, 252)); // 251.5 gives 252
    // The summary's second colour is grey: a rising red and a falling blue.
    EXPECT_EQ(gradientColour(10, 10, kPale, kGrey), colourNumber(210, 210, 210));
}

TEST(Gradient, StylesAndDegenerateAreas)
{
    const auto s1 = gradientLines(1, 10, 4, kPale, kBlueEnd);
    const auto s2 = gradientLines(2, 10, 4, kPale, kBlueEnd);
    const auto s3 = gradientLines(3, 4, 10, kPale, kBlueEnd);
    const auto s4 = gradientLines(4, 4, 10, kPale, kBlueEnd);
    ASSERT_EQ(s2.size(), 5u);
    ASSERT_EQ(s4.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(s2[k].colour, s1[k].colour);
        // Style 2 uses the same colours as style 1, but its line k sits at y = 4 - k.
        EXPECT_EQ(s2[k].y1, 4 - static_cast<int>(k)); // first colour at the bottom
        EXPECT_EQ(s3[k].x1, static_cast<int>(k));
        EXPECT_EQ(s3[k].y1, 0);
        EXPECT_EQ(s3[k].y2, 10);
        EXPECT_EQ(s4[k].x1, 4 - static_cast<int>(k));
        EXPECT_EQ(s4[k].colour, s3[k].colour);
    }
    for (const auto& l : gradientLines(1, 10, 5, kGrey, kGrey))
        EXPECT_EQ(l.colour, colourNumber(210, 210, 210));
    // Styles outside 1 to 4, or a width or height of zero or less, produce no lines.
    EXPECT_TRUE(gradientLines(0, 10, 10, kPale, kBlueEnd).empty());
    EXPECT_TRUE(gradientLines(5, 10, 10, kPale, kBlueEnd).empty());
    EXPECT_TRUE(gradientLines(1, 10, 0, kPale, kBlueEnd).empty());
    EXPECT_TRUE(gradientLines(3, 0, 10, kPale, kBlueEnd).empty());
    EXPECT_TRUE(gradientLines(1, 0, 10, kPale, kBlueEnd).empty());
    EXPECT_TRUE(gradientLines(1, 10, -3, kPale, kBlueEnd).empty());
}
