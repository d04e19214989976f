/*
 * Table-driven parameterized tests check two key translations: tk::virtualKeyFromQt turns Qt key
 * numbers into the platform key codes the play window's handlers compare against, and
 * tk::shiftStateFromQt turns Qt modifier flags into the platform's shift bit set. Each case struct
 * pairs an input with its expected output and a name, and the two suites run independently of each
 * other.
 */
#include "toolkit/qt/VirtualKeys.h"

#include "support/CaseName.h"
#include "support/KeyCodes.h"

#include <gtest/gtest.h>

#include <Qt>

#include <ostream>

namespace {

// One key translation: the Qt key number and the code it must map to; PrintTo prints only name, so
// a failing case is reported by its label.
struct KeyCase {
    const char* name;
    int qtKey;
    std::int16_t code;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class VirtualKeysFromQt : public ::testing::TestWithParam<KeyCase> {};

// One modifier translation: a set of Qt modifier flags and the shift-state bits expected back,
// labelled by name like KeyCase.
struct ShiftCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    std::int16_t state;
    friend void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }
};

class VirtualKeysShiftState : public ::testing::TestWithParam<ShiftCase> {};

}  // namespace

// The play window's handlers test the codes of the original platform (37,
// 39, 32, 27); Qt's own key numbers must never reach them.
TEST_P(VirtualKeysFromQt, GivesThePlatformCodesTheHandlersTest)
{
    EXPECT_EQ(tk::virtualKeyFromQt(GetParam().qtKey), GetParam().code);
}

// Letters and digits are expected as their character codes (A gives 65, 0 gives 48), F1 to F12 as
// 112 to 123, and keys with no mapping, such as VolumeUp or Exclam, as 0.
INSTANTIATE_TEST_SUITE_P(
    QtKeys, VirtualKeysFromQt,
    ::testing::Values(KeyCase{"Left", Qt::Key_Left, vk::kLeft}, KeyCase{"Right", Qt::Key_Right, vk::kRight},
                      KeyCase{"Space", Qt::Key_Space, vk::kSpace}, KeyCase{"Escape", Qt::Key_Escape, vk::kEscape},
                      KeyCase{"Up", Qt::Key_Up, 38}, KeyCase{"Down", Qt::Key_Down, 40},
                      KeyCase{"Return", Qt::Key_Return, vk::kReturn}, KeyCase{"Enter", Qt::Key_Enter, vk::kReturn},
                      KeyCase{"LetterA", Qt::Key_A, 65}, KeyCase{"LetterH", Qt::Key_H, 72},
                      KeyCase{"LetterZ", Qt::Key_Z, 90}, KeyCase{"Digit0", Qt::Key_0, 48},
                      KeyCase{"Digit9", Qt::Key_9, 57}, KeyCase{"F1", Qt::Key_F1, 112},
                      KeyCase{"F12", Qt::Key_F12, 123}, KeyCase{"Shift", Qt::Key_Shift, 16},
                      KeyCase{"Control", Qt::Key_Control, 17}, KeyCase{"Unknown", Qt::Key_unknown, 0},
                      KeyCase{"VolumeUp", Qt::Key_VolumeUp, 0}, KeyCase{"Exclam", Qt::Key_Exclam, 0}),
    CaseName());

// The shift state handed to key handlers is the original platform's bit set.
TEST_P(VirtualKeysShiftState, MapsEachModifierToItsBitAndIgnoresTheRest)
{
    EXPECT_EQ(tk::shiftStateFromQt(static_cast<int>(GetParam().modifiers)), GetParam().state);
}

// Shift is bit 1, Control 2 and Alt 4, so all three give 7; Keypad and Meta add nothing, so Meta
// with Alt still gives 4.
INSTANTIATE_TEST_SUITE_P(
    QtModifiers, VirtualKeysShiftState,
    ::testing::Values(ShiftCase{"None", Qt::NoModifier, 0}, ShiftCase{"Shift", Qt::ShiftModifier, 1},
                      ShiftCase{"Control", Qt::ControlModifier, 2}, ShiftCase{"Alt", Qt::AltModifier, 4},
                      ShiftCase{"ShiftControl", Qt::ShiftModifier | Qt::ControlModifier, 3},
                      ShiftCase{"ShiftControlAlt", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
                      ShiftCase{"KeypadIgnored", Qt::KeypadModifier, 0},
                      ShiftCase{"MetaIgnored", Qt::MetaModifier | Qt::AltModifier, 4}),
    CaseName());
