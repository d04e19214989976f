#include "Desktop.h"
#include "Polling.h"
#include "RealGameTest.h"

#include <gtest/gtest.h>

namespace {

enum class Dismiss { Enter, ClickOk };

void PrintTo(Dismiss d, std::ostream* os)
{
    *os << (d == Dismiss::Enter ? "Enter" : "ClickOk");
}

class QuitTest : public RealGameTest, public ::testing::WithParamInterface<Dismiss> {};

}  // namespace

// Quit must wait for the user to read "Bye!" and then end, however the box
// is closed; the program ending early or hanging on would both be wrong.
TEST_P(QuitTest, QuitSaysByeThenEndsOnceTheBoxIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    clickMenuButton(kQuitButton);
    const BoxText box = expectBox(QStringLiteral("Vorlux"), QStringLiteral("Bye!"));
    runEventsFor(500);
    EXPECT_TRUE(game.running()) << "the program ended before the box was closed";

    if (GetParam() == Dismiss::Enter) {
        desktop::key(QStringLiteral("Return"));
    } else {
        const std::optional<QRect> ok = [&]() -> std::optional<QRect> {
            for (const AccessibleNode& child : widgets->children(box.node))
                for (const AccessibleNode& button : widgets->children(child))
                    if (widgets->name(button) == QStringLiteral("OK"))
                        return widgets->extents(button);
            return std::nullopt;
        }();
        ASSERT_TRUE(ok) << "the box has no OK button";
        desktop::click(ok->center());
    }
    expectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(RealQuit, QuitTest, ::testing::Values(Dismiss::Enter, Dismiss::ClickOk),
                         ::testing::PrintToStringParamName());
