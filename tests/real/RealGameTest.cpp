/*
 * Implements the fixture's steps, which drive the program through the shared RealSession.
 * startOnTitleMenu() must run first: it sets menuWindow and creates widgets, which the box and
 * keyboard helpers use, and waitForPlayWindow() then sets playWindow. expectBox remembers each box
 * it reads in lastBox, so the next wait looks for a different box. A failed assertion only leaves
 * the helper it is in, so callers wrap the helpers in ASSERT_NO_FATAL_FAILURE to stop the test.
 */
#include "RealGameTest.h"

#include <QTest>

#include <algorithm>

#include <X11/keysym.h>

#include <iostream>

namespace {
const QString kTitle = QStringLiteral("Vorlux");
}

void RealGameTest::SetUp()
{
    // Every test stops here if the session's servers failed to come up.
    ASSERT_TRUE(RealSession::instance().ready());
}

void RealGameTest::TearDown()
{
    // The program's standard error is printed only for tests that failed.
    if (HasFailure())
        std::cerr << "vorlux stderr:\n" << game.standardError().toStdString() << '\n';
}

void RealGameTest::startOnTitleMenu()
{
    ASSERT_TRUE(game.start());
    const std::optional<WindowId> window = desktop.waitForWindow(kTitle, game.pid());
    ASSERT_TRUE(window) << "no window titled Vorlux came up";
    menuWindow = *window;
    // The widget reader is tied to the program's pid, so it is made anew for each started program.
    widgets = std::make_unique<AccessibleApp>(RealSession::instance().accessibility().connection(), game.pid());
    ASSERT_TRUE(widgets->waitUntilPublished()) << "the program's widgets never reached the accessibility bus";
    ASSERT_NO_FATAL_FAILURE(waitForKeyboard(menuWindow));
}

void RealGameTest::startGame()
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    clickMenuButton(kPlayButton);
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
}

void RealGameTest::clickMenuButton(QPoint button)
{
    // Example: Quit lands at (105 + 184 + 40, 56 + 272 + 16) = (329, 344) on the screen.
    desktop.click(kMenuClient.topLeft() + button + kButtonCentre);
}

void RealGameTest::waitForPlayWindow()
{
    // The title menu is passed in to be passed over, since it carries the same title as the play
    // window.
    const std::optional<WindowId> window = desktop.waitForWindow(kTitle, game.pid(), {menuWindow});
    ASSERT_TRUE(window) << "no new window titled Vorlux came up";
    playWindow = *window;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.viewable(menuWindow); }, kPatienceMs))
        << "the title menu stayed on screen";
    ASSERT_NO_FATAL_FAILURE(waitForKeyboard(playWindow));
}

void RealGameTest::waitForKeyboard(WindowId window)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.keyboardWindow() == window; }, kPatienceMs))
        << "the window " << window << " never got the keyboard; " << desktop.keyboardWindow() << " has it";
    // Keys that come before the program has caught up with showing the
    // window are not all taken as shortcuts (Alt+F is lost now and then).
    widgets->catchUp();
}

OpenBox RealGameTest::expectBox(const BoxText& expected, int timeoutMs)
{
    const std::optional<OpenBox> box = widgets->waitForMessageBox(lastBox, timeoutMs);
    EXPECT_TRUE(box) << "no message box came up; expected \"" << expected.joined() << "\"";
    // With no box, an empty OpenBox is returned, and expectGameEnd treats its empty node path as
    // no box.
    if (!box)
        return {};
    // lastBox is set before the text is compared, so even a box with the wrong words is not taken
    // again by the next wait.
    lastBox = box->node;
    EXPECT_EQ(box->shown, expected);
    // The box's own window, which takes the keyboard once it is up.
    const auto boxHasTheKeyboard = [&] {
        const WindowId focus = desktop.keyboardWindow();
        const std::vector<WindowId> shown = desktop.shownWindows(std::nullopt, game.pid());
        // The box's window is the focused one among the program's shown windows that is neither
        // the title menu nor the play window.
        return focus != menuWindow && focus != playWindow && std::find(shown.begin(), shown.end(), focus) != shown.end();
    };
    EXPECT_TRUE(QTest::qWaitFor(boxHasTheKeyboard, kPatienceMs)) << "the box never got the keyboard";
    widgets->catchUp();
    return *box;
}

void RealGameTest::dismissWithEnter(const OpenBox& box)
{
    desktop.key({XK_Return});
    EXPECT_TRUE(widgets->waitUntilGone(box.node)) << "the box \"" << box.shown.joined() << "\" stayed open";
}

void RealGameTest::expectGameEnd(int score)
{
    for (const BoxText& expected : gameEndBoxes(score)) {
        const OpenBox box = expectBox(expected);
        // A missing box ends the game-end check here instead of pressing Enter with no box up.
        ASSERT_FALSE(box.node.path.isEmpty());
        dismissWithEnter(box);
    }
}

void RealGameTest::expectCleanExit(int timeoutMs)
{
    ASSERT_TRUE(game.waitForExit(timeoutMs)) << "the program did not end";
    EXPECT_TRUE(game.exitedNormally());
    EXPECT_EQ(game.exitCode(), 0);
}

void RealGameTest::expectNoPictureHolderShown()
{
    EXPECT_EQ(desktop.shownWindows(QStringLiteral("Picture Holder")), std::vector<WindowId>{})
        << "the sprite store is on screen";
}
