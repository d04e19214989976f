#include "support/CaseName.h"
#include "support/ProbeWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

namespace {

// One window, loaded at time 0, with its 1,000 ms timer on.
class TimerTest : public ::testing::Test, protected ProbeWorld {
protected:
    TimerTest()
    {
        toolkit.start([&] { first.Show(); });
    }

    // Runs action as the key handler of the window, as a key press would.
    void fromAHandler(std::function<void()> action)
    {
        first.onKeyDown = [action](std::int16_t) { action(); };
        backend.keyDown(first, 1);
        first.onKeyDown = nullptr;
    }
};

}  // namespace

// The demon jumps on the second, not a millisecond before: a timer fires
// when its interval is complete and not earlier.
TEST_F(TimerTest, FiresExactlyWhenItsIntervalIsUp)
{
    backend.advanceBy(999);
    EXPECT_TRUE(logOf("First.tick").empty());

    backend.advanceBy(1);
    EXPECT_EQ((Log{"First.tick@1000"}), logOf("First.tick"));
}

// Two timers must interleave by due time, and a long step of the clock must
// not drift or merge firings.
TEST_F(TimerTest, SeveralTimersFireInTheOrderTheyComeDue)
{
    fromAHandler([&] { first.fast.setEnabled(true); });
    log.clear();

    backend.advanceBy(2000);

    EXPECT_EQ((Log{"First.fast@300", "First.fast@600", "First.fast@900", "First.tick@1000", "First.fast@1200",
                   "First.fast@1500", "First.fast@1800", "First.tick@2000"}),
              log);
}

// A timer that switches itself off in its handler must not fire again, even
// though the clock had already counted its next interval.
TEST_F(TimerTest, ATimerStoppedFromItsOwnHandlerNeverFiresAgain)
{
    first.onTick = [&] { first.tick.setEnabled(false); };

    backend.advanceBy(5000);

    EXPECT_EQ((Log{"First.tick@1000"}), logOf("First.tick"));
    EXPECT_FALSE(backend.clock().running(first.tick));
}

// A timer restarted in its own handler counts from the restart; here the
// handler first waits 300 ms in a message box, so a count kept from the
// firing (2,000) and one taken from the restart (2,300) differ.
TEST_F(TimerTest, ATimerRestartedFromItsOwnHandlerCountsFromTheRestart)
{
    bool first_firing = true;
    first.onTick = [&] {
        if (!first_firing)
            return;
        first_firing = false;
        toolkit.MsgBox("wait");
        first.tick.setEnabled(false);
        first.tick.setEnabled(true);
    };
    backend.whileBoxOpen([&](const tk::HeadlessBackend::Box&) { backend.advanceBy(300); });

    backend.advanceBy(3400);

    EXPECT_EQ((Log{"First.tick@1000", "First.tick@2300", "First.tick@3300"}), logOf("First.tick"));
}

namespace {

struct Switching {
    const char* name;
    void (*atSixtySeconds)(ProbeForm&);
    friend void PrintTo(const Switching& c, std::ostream* os) { *os << c.name; }
};

class TimerSwitchTest : public TimerTest, public ::testing::WithParamInterface<Switching> {};

}  // namespace

// The game timer's 65,535 ms are counted from when it was last switched on:
// switching it on at 60 s, whether it was off or still on, moves its firing
// from 65,535 to 125,535.
TEST_P(TimerSwitchTest, SwitchingOnRestartsTheCount)
{
    fromAHandler([&] { first.slow.setEnabled(true); });
    ASSERT_EQ(backend.clock().dueAt(first.slow), 65535);

    backend.advanceBy(60000);
    fromAHandler([&] { GetParam().atSixtySeconds(first); });
    EXPECT_EQ(backend.clock().dueAt(first.slow), 125535);

    backend.advanceBy(65534);
    EXPECT_TRUE(logOf("First.slow").empty());
    backend.advanceBy(1);
    EXPECT_EQ((Log{"First.slow@125535"}), logOf("First.slow"));
}

INSTANTIATE_TEST_SUITE_P(TimerSwitchedAt60s, TimerSwitchTest,
                         ::testing::Values(Switching{"OffThenOn",
                                                     [](ProbeForm& f) {
                                                         f.slow.setEnabled(false);
                                                         f.slow.setEnabled(true);
                                                     }},
                                           Switching{"OnWhileOn", [](ProbeForm& f) { f.slow.setEnabled(true); }}),
                         CaseName());
