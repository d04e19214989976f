#include "support/CaseName.h"
#include "support/KeyCodes.h"
#include "support/ProbeWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

namespace {

class FormLifecycleTest : public ::testing::Test, protected ProbeWorld {};

// What a load handler saw of its own window.
struct SeenAtLoad {
    bool visible = true;
    std::size_t windowsShown = 99;
    std::string caption;
    bool tickRunning = false;
    bool fastRunning = true;
};

}  // namespace

// A reloaded window must start from its stored settings, not from whatever
// the last run left in its controls, and its load handler must see that.
TEST_F(FormLifecycleTest, ShowLoadsWithControlsResetAndTimersRunningBeforeTheWindowAppears)
{
    SeenAtLoad seen;
    first.onLoad = [&] {
        seen.visible = first.visible();
        seen.windowsShown = backend.shownWindows().size();
        seen.caption = first.label.caption();
        seen.tickRunning = backend.clock().running(first.tick);
        seen.fastRunning = backend.clock().running(first.fast);
    };
    toolkit.start([&] {
        second.Show();
        first.Show();
        first.label.setCaption("changed");
        first.tick.setEnabled(false);
        first.fast.setEnabled(true);
    });
    second.onKeyDown = [&](std::int16_t) {
        first.Unload();
        first.Show();
    };
    const std::size_t shownBefore = backend.shownWindows().size();
    backend.keyDown(second, 2);

    EXPECT_FALSE(seen.visible);
    EXPECT_EQ(seen.windowsShown, shownBefore) << "the window was shown before its load handler ran";
    EXPECT_EQ(seen.caption, "ready");
    EXPECT_TRUE(seen.tickRunning);
    EXPECT_FALSE(seen.fastRunning);
    EXPECT_TRUE(first.visible());
    EXPECT_EQ(backend.shownWindows().size(), shownBefore + 1);
    EXPECT_EQ(first.label.caption(), "ready");
    EXPECT_EQ((Log{"Second.Load", "First.Load", "Second.KeyDown 2 0", "First.Unload", "First.Load"}), log);
}

namespace {

struct Use {
    const char* name;
    void (*act)(ProbeForm&);
    const char* caption;
    bool tickOn;
    friend void PrintTo(const Use& c, std::ostream* os) { *os << c.name; }
};

class FormLoadOnFirstUse : public ::testing::TestWithParam<Use>, protected ProbeWorld {};

}  // namespace

// Setting a label or a timer of a window that is not loaded is how the game
// loads some of its windows; the window must load but stay hidden, and the
// control must keep what was set, not be reset after it.
TEST_P(FormLoadOnFirstUse, UsingAControlLoadsTheWindowWithoutShowingIt)
{
    const Use& use = GetParam();
    SeenAtLoad seen;
    second.onLoad = [&] {
        seen.visible = second.visible();
        seen.tickRunning = backend.clock().running(second.tick);
    };
    toolkit.start([&] {
        first.Show();
        use.act(second);
    });

    EXPECT_TRUE(second.loaded());
    EXPECT_FALSE(second.visible());
    EXPECT_FALSE(seen.visible);
    EXPECT_TRUE(seen.tickRunning);
    EXPECT_EQ(second.label.caption(), use.caption);
    EXPECT_EQ(backend.clock().running(second.tick), use.tickOn);
    EXPECT_EQ((Log{"First.Load", "Second.Load"}), log);
    EXPECT_EQ((std::vector<std::string>{"First"}), backend.shownWindows());
}

INSTANTIATE_TEST_SUITE_P(
    FormControls, FormLoadOnFirstUse,
    ::testing::Values(Use{"LabelCaption", [](ProbeForm& f) { f.label.setCaption("7"); }, "7", true},
                      Use{"TimerSwitchedOff", [](ProbeForm& f) { f.tick.setEnabled(false); }, "ready", false},
                      Use{"DrawingSurface", [](ProbeForm& f) { f.hDC(); }, "ready", true},
                      Use{"Clearing", [](ProbeForm& f) { f.Cls(); }, "ready", true}),
    CaseName());

namespace {

struct CancelFlag {
    const char* name;
    std::int16_t flag;
    friend void PrintTo(const CancelFlag& c, std::ostream* os) { *os << c.name; }
};

class FormUnloadCancel : public ::testing::TestWithParam<CancelFlag>, protected ProbeWorld {};

}  // namespace

// The unload handler may keep its window by setting the cancel flag; only a
// zero flag lets the window, its controls and its timers go.
TEST_P(FormUnloadCancel, OnlyAZeroCancelFlagLetsTheWindowGo)
{
    const std::int16_t flag = GetParam().flag;
    std::int16_t given = 99;
    first.onUnload = [&](std::int16_t& cancel) {
        given = cancel;
        cancel = flag;
    };
    toolkit.start([&] {
        first.Show();
        second.Show();
    });
    backend.close(first);

    const bool goes = flag == 0;
    EXPECT_EQ(given, 0);
    EXPECT_EQ(first.loaded(), !goes);
    EXPECT_EQ(first.visible(), !goes);
    EXPECT_EQ(backend.clock().running(first.tick), !goes);
    backend.advanceBy(1000);
    EXPECT_EQ(logOf("First.tick").size(), goes ? 0u : 1u);
    EXPECT_FALSE(toolkit.ended());
}

INSTANTIATE_TEST_SUITE_P(FormUnloadFlags, FormUnloadCancel,
                         ::testing::Values(CancelFlag{"Zero", 0}, CancelFlag{"MinusOne", -1}, CancelFlag{"One", 1},
                                           CancelFlag{"Largest", 0x7FFF}),
                         CaseName());

// A new game starts where the last one left the ship: fields outlive the
// window and a second load does not touch what its handler does not set.
TEST_F(FormLifecycleTest, FieldsLiveOnAfterUnloadAndThroughTheNextLoad)
{
    toolkit.start([&] {
        second.Show();
        first.Show();
        first.kept = 42;
        first.Unload();
    });
    ASSERT_FALSE(first.loaded());
    EXPECT_EQ(first.kept, 42);

    second.onKeyDown = [&](std::int16_t) { first.Show(); };
    backend.keyDown(second, 1);

    EXPECT_TRUE(first.loaded());
    EXPECT_EQ(first.kept, 42);
    EXPECT_EQ(logOf("First.Load").size(), 2u);
}

// The game end unloads the title menu and the sprite store whether or not
// they are loaded; that must neither run their unload handlers nor load them.
TEST_F(FormLifecycleTest, UnloadingAWindowThatIsNotLoadedDoesNothing)
{
    toolkit.start([&] {
        first.Show();
        second.Unload();
    });

    EXPECT_FALSE(second.loaded());
    EXPECT_EQ((Log{"First.Load"}), log);
    EXPECT_EQ(toolkit.loadedForms().size(), 1u);
}

// Unloading a window from its own timer handler (the game timer does) must
// not crash, and whatever comes for that window afterwards is dropped.
TEST_F(FormLifecycleTest, AWindowUnloadedFromItsOwnTimerHandlerIgnoresLaterEvents)
{
    first.onTick = [&] {
        first.Unload();
        log.push_back("handler went on");
    };
    toolkit.start([&] {
        second.Show();
        first.Show();
        first.fast.setEnabled(true);
    });
    backend.advanceBy(1000);
    ASSERT_FALSE(first.loaded());

    backend.advanceBy(5000);
    backend.keyDown(first, vk::kSpace);
    backend.close(first);

    EXPECT_FALSE(first.loaded());
    EXPECT_EQ((Log{"First.Load", "First.fast@300", "First.fast@600", "First.fast@900", "First.tick@1000",
                   "First.Unload"}),
              logOf("First"));
    EXPECT_EQ(logOf("handler").size(), 1u);
    EXPECT_FALSE(toolkit.ended());
}

// End is the Quit button's and the game timer's way out: nothing after it may
// run, not even the unload handlers that closing the windows would run.
TEST_F(FormLifecycleTest, EndStopsAtOnceWithoutUnloadHandlers)
{
    bool ranOn = false;
    first.onKeyDown = [&](std::int16_t) {
        toolkit.End();
        ranOn = true;
    };
    toolkit.start([&] {
        first.Show();
        second.Show();
    });
    backend.keyDown(first, vk::kEscape);

    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(toolkit.ended());
    EXPECT_TRUE(backend.quitCalled());
    EXPECT_FALSE(first.loaded());
    EXPECT_FALSE(second.loaded());
    backend.advanceBy(3000);
    backend.keyDown(second, vk::kSpace);
    EXPECT_EQ((Log{"First.Load", "Second.Load", "First.KeyDown " + std::to_string(vk::kEscape) + " 0"}), log);
}

// The title menu's Play button unloads the last window and then shows the
// play window: the program must not end in between, only when the handler
// has returned with no window left.
TEST_F(FormLifecycleTest, TheProgramDoesNotEndWhileTheHandlerThatUnloadedTheLastWindowRuns)
{
    bool endedInside = true;
    bool quitInside = true;
    first.onKeyDown = [&](std::int16_t) {
        first.Unload();
        endedInside = toolkit.ended();
        quitInside = backend.quitCalled();
    };
    toolkit.start([&] { first.Show(); });
    backend.keyDown(first, vk::kReturn);

    EXPECT_FALSE(endedInside);
    EXPECT_FALSE(quitInside);
    EXPECT_TRUE(toolkit.ended());
    EXPECT_TRUE(backend.quitCalled());
}

namespace {

struct EndCase {
    const char* name;
    void (*act)(ProbeWorld&);
    bool ends;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class ProgramEndTest : public ::testing::TestWithParam<EndCase>, protected ProbeWorld {};

}  // namespace

// Which ways out leave no window loaded once the running handler has
// returned, and so end the program.
TEST_P(ProgramEndTest, EndsExactlyWhenNoWindowIsLoadedAfterTheHandler)
{
    GetParam().act(*this);

    EXPECT_EQ(toolkit.ended(), GetParam().ends);
    EXPECT_EQ(backend.quitCalled(), GetParam().ends);
    EXPECT_EQ(toolkit.loadedForms().empty(), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    FormProgramEnd, ProgramEndTest,
    ::testing::Values(
        EndCase{"StartUpShowsNothing", [](ProbeWorld& w) { w.toolkit.start([] {}); }, true},
        EndCase{"ClosingTheOnlyWindow",
                [](ProbeWorld& w) {
                    w.toolkit.start([&] { w.first.Show(); });
                    w.backend.close(w.first);
                },
                true},
        EndCase{"ClosingOneOfTwoWindows",
                [](ProbeWorld& w) {
                    w.toolkit.start([&] {
                        w.first.Show();
                        w.second.Show();
                    });
                    w.backend.close(w.first);
                },
                false},
        EndCase{"UnloadHandlerUnloadsTheOtherWindowThenItsOwnGoes",
                [](ProbeWorld& w) {
                    w.first.onUnload = [&](std::int16_t&) { w.second.Unload(); };
                    w.toolkit.start([&] {
                        w.first.Show();
                        w.second.Show();
                    });
                    w.backend.close(w.first);
                },
                true},
        EndCase{"HandlerUnloadsTheLastWindowThenShowsAnother",
                [](ProbeWorld& w) {
                    w.first.onKeyDown = [&](std::int16_t) {
                        w.first.Unload();
                        w.second.Show();
                    };
                    w.toolkit.start([&] { w.first.Show(); });
                    w.backend.keyDown(w.first, vk::kReturn);
                },
                false},
        EndCase{"TimerHandlerUnloadsTheLastWindow",
                [](ProbeWorld& w) {
                    w.first.onTick = [&] { w.first.Unload(); };
                    w.toolkit.start([&] { w.first.Show(); });
                    w.backend.advanceBy(1000);
                },
                true},
        EndCase{"UnloadCancelledOnTheOnlyWindow",
                [](ProbeWorld& w) {
                    w.first.onUnload = [](std::int16_t& cancel) { cancel = -1; };
                    w.toolkit.start([&] { w.first.Show(); });
                    w.backend.close(w.first);
                },
                false}),
    CaseName());
