#include "RealGameTest.h"
#include "support/CaseName.h"

#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

enum class Dismiss { Enter, ClickOk };

struct ByeClosing {
    const char* name;
    Dismiss dismiss;
    friend void PrintTo(const ByeClosing& c, std::ostream* os) { *os << c.name; }
};

class QuitTest : public RealGameTest, public ::testing::WithParamInterface<ByeClosing> {
protected:
    // The box's OK button on the screen.
    std::optional<QRect> okButton(const OpenBox& box)
    {
        for (const AccessibleNode& child : widgets->children(box.node))
            for (const AccessibleNode& button : widgets->children(child))
                if (widgets->name(button) == QStringLiteral("OK"))
                    return widgets->extents(button);
        return std::nullopt;
    }
};

}  // namespace

// Quit must wait for the user to read "Bye!" and then end, however the box
// is closed; the program ending early or hanging on would both be wrong.
TEST_P(QuitTest, QuitSaysByeThenEndsOnceTheBoxIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    clickMenuButton(kQuitButton);
    const OpenBox box = expectBox({"Vorlux", "Bye!"});
    QTest::qWait(500);
    EXPECT_TRUE(game.running()) << "the program ended before the box was closed";

    if (GetParam().dismiss == Dismiss::Enter) {
        desktop.key({XK_Return});
    } else {
        const std::optional<QRect> ok = okButton(box);
        ASSERT_TRUE(ok) << "the box has no OK button";
        desktop.click(ok->center());
    }
    expectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(RealQuit, QuitTest,
                         ::testing::Values(ByeClosing{"Enter", Dismiss::Enter}, ByeClosing{"ClickOk", Dismiss::ClickOk}),
                         CaseName());
