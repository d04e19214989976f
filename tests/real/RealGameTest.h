#pragma once

#include "AccessibleApp.h"
#include "QtPrinters.h"
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

// A test that runs the vorlux program on the private X server and works it
// as a user would. Helpers that check as they go are meant to be called
// through ASSERT_NO_FATAL_FAILURE.
class RealGameTest : public ::testing::Test {
protected:
    RealGameTest() = default;
    // The program directory is a folder of that name; see GameProcess.
    explicit RealGameTest(const QString& folderName) : game(folderName) {}

    // The windows' client areas on the screen, and the title menu's buttons
    // (top left corners, client pixels).
    static constexpr QRect kMenuClient{105, 56, 449, 449};
    static constexpr QRect kPlayClient{105, 75, 449, 462};
    static constexpr QPoint kPlayButton{184, 128};
    static constexpr QPoint kScoreButton{184, 176};
    static constexpr QPoint kHelpButton{184, 224};
    static constexpr QPoint kQuitButton{184, 272};
    static constexpr QPoint kButtonCentre{40, 16};
    static constexpr int kShipY = 368;

    void SetUp() override;
    void TearDown() override;

    // Starts the program and waits for its title menu.
    void startOnTitleMenu();
    // Starts the program and clicks Play; waits for the play window.
    void startGame();
    void clickMenuButton(QPoint button);
    // Waits for the play window to replace the title menu.
    void waitForPlayWindow();

    // Waits for a message box other than the last one read, and checks its
    // title and text.
    BoxText expectBox(const QString& title, const QString& text);
    // Closes the box with Enter and waits until it has gone.
    void dismissWithEnter(const BoxText& box);
    // The program has ended of itself, normally, with exit code 0.
    void expectCleanExit(int timeoutMs = 10000);
    // The sprite store must never reach the screen.
    void expectNoPictureHolderShown();

    GameProcess game;
    std::unique_ptr<AccessibleApp> widgets;
    QString menuWindow;
    QString playWindow;
    std::optional<AccessibleNode> lastBox;
};
