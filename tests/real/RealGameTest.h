#pragma once

#include "AccessibleApp.h"
#include "Desktop.h"
#include "GameProcess.h"
#include "QtPrinters.h"
#include "RealSession.h"
#include "support/GameEndBoxes.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

// A test that runs the vorlux program on the private X server and works it
// as a user would. Helpers that check as they go are meant to be called
// through ASSERT_NO_FATAL_FAILURE.
class RealGameTest : public ::testing::Test {
public:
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
    // How long anything the program does on screen may take to show.
    static constexpr int kPatienceMs = 10000;

protected:
    RealGameTest() = default;
    // The program directory is a folder of that name; see GameProcess.
    explicit RealGameTest(const QByteArray& folderName) : game(folderName) {}

    void SetUp() override;
    void TearDown() override;

    // Starts the program and waits for its title menu.
    void startOnTitleMenu();
    // Starts the program and clicks Play; waits for the play window.
    void startGame();
    void clickMenuButton(QPoint button);
    // Waits for the play window to replace the title menu.
    void waitForPlayWindow();
    // Waits until keys would reach the window and the program is ready for
    // them, as a user does before typing.
    void waitForKeyboard(WindowId window);

    // Waits for a message box other than the last one read, and checks what
    // it says.
    OpenBox expectBox(const BoxText& expected, int timeoutMs = kPatienceMs);
    // Closes the box with Enter and waits until it has gone.
    void dismissWithEnter(const OpenBox& box);
    // Reads and closes the game end's boxes, score first.
    void expectGameEnd(int score);
    // The program has ended of itself, normally, with exit code 0.
    void expectCleanExit(int timeoutMs = kPatienceMs);
    // The sprite store must never reach the screen.
    void expectNoPictureHolderShown();

    Desktop& desktop = RealSession::instance().desktop();
    GameProcess game;
    std::unique_ptr<AccessibleApp> widgets;
    WindowId menuWindow = 0;
    WindowId playWindow = 0;
    std::optional<AccessibleNode> lastBox;
};
