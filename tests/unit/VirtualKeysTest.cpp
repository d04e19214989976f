#include "toolkit/qt/VirtualKeys.h"

#include <gtest/gtest.h>

#include <Qt>

// The play window's handlers test the codes of the original platform (37,
// 39, 32, 27); Qt's own key numbers must never reach them.
TEST(VirtualKeysFromQt, GivesThePlatformCodesTheHandlersTest)
{
    const struct {
        int qtKey;
        std::int16_t code;
    } cases[] = {
        {Qt::Key_Left, 37},   {Qt::Key_Right, 39}, {Qt::Key_Space, 32},   {Qt::Key_Escape, 27},
        {Qt::Key_Up, 38},     {Qt::Key_Down, 40},  {Qt::Key_Return, 13},  {Qt::Key_Enter, 13},
        {Qt::Key_A, 65},      {Qt::Key_H, 72},     {Qt::Key_Z, 90},       {Qt::Key_0, 48},
        {Qt::Key_9, 57},      {Qt::Key_F1, 112},   {Qt::Key_F12, 123},    {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17}, {Qt::Key_unknown, 0}, {Qt::Key_VolumeUp, 0}, {Qt::Key_Exclam, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(tk::virtualKeyFromQt(c.qtKey), c.code);
    }
}

// The shift state handed to key handlers is the original platform's bit set.
TEST(VirtualKeysShiftState, MapsEachModifierToItsBitAndIgnoresTheRest)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::int16_t state;
    } cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier, 3},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
        {Qt::KeypadModifier, 0},
        {Qt::MetaModifier | Qt::AltModifier, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.modifiers));
        EXPECT_EQ(tk::shiftStateFromQt(static_cast<int>(c.modifiers)), c.state);
    }
}
