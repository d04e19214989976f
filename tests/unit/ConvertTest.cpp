#include "toolkit/Convert.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

struct DecimalCase {
    const char* name;
    std::int16_t value;
    const char* text;
    friend void PrintTo(const DecimalCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertDecimalText : public ::testing::TestWithParam<DecimalCase> {};

struct RoundingCase {
    const char* name;
    float value;
    std::int32_t expected;
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertToInt32 : public ::testing::TestWithParam<RoundingCase> {};

}  // namespace

// The score label and the score report show a 16-bit score as bare digits:
// no sign-position space, a minus only when negative, at both ends of the range.
TEST_P(ConvertDecimalText, ShowsTheDigitsWithAMinusOnlyWhenNegative)
{
    EXPECT_EQ(tk::decimalText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Scores, ConvertDecimalText,
                         ::testing::Values(DecimalCase{"Zero", 0, "0"}, DecimalCase{"Positive", 120, "120"},
                                           DecimalCase{"Negative", -7, "-7"}, DecimalCase{"Lowest", -32768, "-32768"},
                                           DecimalCase{"Highest", 32767, "32767"}),
                         CaseName());

// Picture sizes come as single-precision values and are turned into copy
// widths; a value just under a whole number must not be cut down.
TEST_P(ConvertToInt32, TakesTheNearestWholeNumber)
{
    EXPECT_EQ(tk::toInt32(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PictureSizes, ConvertToInt32,
    ::testing::Values(RoundingCase{"Whole", 50.0f, 50}, RoundingCase{"JustUnderAWholeNumber", 84.9999f, 85},
                      RoundingCase{"UnderAHalf", 0.4f, 0}, RoundingCase{"AHalfToEvenZero", 0.5f, 0},
                      RoundingCase{"OneAndAHalfToEvenTwo", 1.5f, 2},
                      RoundingCase{"MinusOneAndAHalfToEvenMinusTwo", -1.5f, -2},
                      RoundingCase{"NegativeOverAHalf", -0.6f, -1}),
    CaseName());
