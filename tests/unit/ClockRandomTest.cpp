#include "toolkit/ClockRandom.h"

#include <gtest/gtest.h>

#include <array>

// The demon's column is Int(Rnd * 4): a value of 1 would pick a fifth column
// that does not exist, and a badly scaled source would favour one column.
// Many draws must stay in [0, 1) and spread over every quarter.
TEST(ClockRandom, StaysBelowOneAndCoversEveryQuarter)
{
    tk::ClockRandom random;
    std::array<int, 4> quarters{};
    constexpr int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        const float v = random.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        ++quarters[static_cast<int>(v * 4)];
    }
    // 10,000 expected in each; ten standard deviations either side.
    for (const int count : quarters) {
        EXPECT_GT(count, 9100);
        EXPECT_LT(count, 10900);
    }
}
