#include "RealGameTest.h"

#include "Desktop.h"
#include "Polling.h"
#include "RealSession.h"

#include <iostream>

namespace {
const QString kTitle = QStringLiteral("^Vorlux$");
}

void RealGameTest::SetUp()
{
    ASSERT_TRUE(RealSession::instance().ready());
}

void RealGameTest::TearDown()
{
    if (HasFailure())
        std::cerr << "vorlux stderr:\n" << game.errors().toStdString() << '\n';
}

void RealGameTest::startOnTitleMenu()
{
    ASSERT_TRUE(game.start());
    const std::optional<QString> window = desktop::waitForWindow(kTitle, game.pid());
    ASSERT_TRUE(window) << "no window titled Vorlux came up";
    menuWindow = *window;
    widgets = std::make_unique<AccessibleApp>(RealSession::instance().accessibility().accessibilityAddress(),
                                              game.pid());
    ASSERT_TRUE(widgets->waitUntilPublished()) << "the program's widgets never reached the accessibility bus";
}

void RealGameTest::startGame()
{
    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    clickMenuButton(kPlayButton);
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
}

void RealGameTest::clickMenuButton(QPoint button)
{
    desktop::click(kMenuClient.topLeft() + button + kButtonCentre);
}

void RealGameTest::waitForPlayWindow()
{
    const std::optional<QString> window = desktop::waitForWindow(kTitle, game.pid(), {menuWindow});
    ASSERT_TRUE(window) << "no new window titled Vorlux came up";
    playWindow = *window;
    ASSERT_TRUE(waitUntil([&] { return !desktop::viewable(menuWindow); }))
        << "the title menu stayed on screen";
}

BoxText RealGameTest::expectBox(const QString& title, const QString& text)
{
    const std::optional<BoxText> box = widgets->waitForMessageBox(lastBox);
    EXPECT_TRUE(box) << "no message box came up; expected \"" << text.toStdString() << "\"";
    if (!box)
        return {};
    lastBox = box->node;
    EXPECT_EQ(box->title.toStdString(), title.toStdString());
    EXPECT_EQ(box->text.toStdString(), text.toStdString());
    return *box;
}

void RealGameTest::dismissWithEnter(const BoxText& box)
{
    desktop::key(QStringLiteral("Return"));
    EXPECT_TRUE(widgets->waitUntilGone(box.node)) << "the box \"" << box.text.toStdString() << "\" stayed open";
}

void RealGameTest::expectCleanExit(int timeoutMs)
{
    ASSERT_TRUE(game.waitForExit(timeoutMs)) << "the program did not end";
    EXPECT_TRUE(game.exitedNormally());
    EXPECT_EQ(game.exitCode(), 0);
}

void RealGameTest::expectNoPictureHolderShown()
{
    for (const QString& id : desktop::allWindows(QStringLiteral("^Picture Holder$")))
        EXPECT_FALSE(desktop::viewable(id)) << "the sprite store window " << id.toStdString() << " is on screen";
}
