#include "toolkit/Convert.h"

#include <gtest/gtest.h>

#include <cstdint>

// The score label and the score report show a 16-bit score as bare digits:
// no sign-position space, a minus only when negative, at both ends of the range.
TEST(ConvertDecimalText, ShowsTheDigitsWithAMinusOnlyWhenNegative)
{
    const struct {
        std::int16_t value;
        const char* text;
    } cases[] = {{0, "0"}, {120, "120"}, {-7, "-7"}, {-32768, "-32768"}, {32767, "32767"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tk::decimalText(c.value), c.text);
    }
}

// Picture sizes come as single-precision values and are turned into copy
// widths; a value just under a whole number must not be cut down.
TEST(ConvertToInt32, TakesTheNearestWholeNumber)
{
    const struct {
        float value;
        std::int32_t expected;
    } cases[] = {{50.0f, 50}, {84.9999f, 85}, {0.4f, 0}, {0.5f, 0}, {1.5f, 2}, {-1.5f, -2}, {-0.6f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(tk::toInt32(c.value), c.expected);
    }
}
