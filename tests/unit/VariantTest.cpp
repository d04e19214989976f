#include "toolkit/Variant.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using tk::Variant;

namespace {

struct Comparison {
    const char* name;
    Variant a;
    Variant b;
    bool equal;
    bool less;
    bool greater;
    friend void PrintTo(const Comparison& c, std::ostream* os) { *os << c.name; }
};

class VariantCompareTest : public ::testing::TestWithParam<Comparison> {};

}  // namespace

// The game end writes a record only when the recorded value is less than the
// score, and the hit test compares empty positions with numbers: the untyped
// comparisons must treat empty as 0 and numbers as numbers, never as text.
TEST_P(VariantCompareTest, ComparesAsDocumented)
{
    const Comparison& c = GetParam();

    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.a > c.b, c.greater);
    EXPECT_EQ(c.b < c.a, c.greater);
}

INSTANTIATE_TEST_SUITE_P(
    VariantPairs, VariantCompareTest,
    ::testing::Values(Comparison{"EmptyEqualsZero", Variant(), Variant(0), true, false, false},
                      Comparison{"EmptyIsLessThanOne", Variant(), Variant(1), false, true, false},
                      Comparison{"EmptyEqualsEmpty", Variant(), Variant(), true, false, false},
                      Comparison{"EmptyIsMoreThanMinusThree", Variant(), Variant(-3), false, false, true},
                      Comparison{"FortyIsLessThanAHundredAndTwenty", Variant(40), Variant(120), false, true, false},
                      Comparison{"WholeAndFractional", Variant(2.5), Variant(2), false, false, true},
                      Comparison{"NumberSortsBeforeText", Variant(99999), Variant::fromText("1"), false, true, false},
                      Comparison{"EmptySortsBeforeEmptyText", Variant(), Variant::fromText(""), false, true, false},
                      Comparison{"TextComparesByBytes", Variant::fromText("B"), Variant::fromText("a"), false, true,
                                 false},
                      Comparison{"SameText", Variant::fromText("abc"), Variant::fromText("abc"), true, false, false}),
    CaseName());

namespace {

struct TextCase {
    const char* name;
    Variant value;
    std::string text;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class VariantText : public ::testing::TestWithParam<TextCase> {};

struct RoundingCase {
    const char* name;
    Variant value;
    std::int32_t expected;
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }
};

class VariantToInt32 : public ::testing::TestWithParam<RoundingCase> {};

}  // namespace

// The score message joins the value to its text: an empty record must show
// nothing, a number its plain digits.
TEST_P(VariantText, ShowsEmptyAsNothingAndNumbersAsPlainDigits)
{
    EXPECT_EQ(GetParam().value.toText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(VariantValues, VariantText,
                         ::testing::Values(TextCase{"Empty", Variant(), ""}, TextCase{"Zero", Variant(0), "0"},
                                           TextCase{"Twelve", Variant(12), "12"},
                                           TextCase{"MinusThree", Variant(-3), "-3"},
                                           TextCase{"Highest", Variant(32767), "32767"},
                                           TextCase{"Fraction", Variant(2.5), "2.5"},
                                           TextCase{"Text", Variant::fromText("abc"), "abc"}),
                         CaseName());

// An empty left edge draws its sprite at x 0, and a fractional value rounds
// to the nearest pixel, halves to the even one.
TEST_P(VariantToInt32, RoundsToTheNearestAndEmptyGivesZero)
{
    EXPECT_EQ(GetParam().value.toInt32(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(VariantValues, VariantToInt32,
                         ::testing::Values(RoundingCase{"EmptyGivesZero", Variant(), 0},
                                           RoundingCase{"Whole", Variant(400), 400},
                                           RoundingCase{"UnderAHalf", Variant(1.4), 1},
                                           RoundingCase{"OverAHalf", Variant(1.6), 2},
                                           RoundingCase{"TwoAndAHalfToEvenTwo", Variant(2.5), 2},
                                           RoundingCase{"ThreeAndAHalfToEvenFour", Variant(3.5), 4},
                                           RoundingCase{"MinusTwoAndAHalfToEvenMinusTwo", Variant(-2.5), -2},
                                           RoundingCase{"NegativeOverAHalf", Variant(-1.6), -2}),
                         CaseName());

// The first move to the right adds to an empty ShipX; it must add as 0 and
// leave a number behind.
TEST(VariantArithmetic, EmptyAddsAsZero)
{
    const Variant moved = Variant() + 50;
    const Variant back = Variant() - 50;

    EXPECT_TRUE(moved.isNumber());
    EXPECT_EQ(moved, Variant(50));
    EXPECT_EQ(back, Variant(-50));
}
