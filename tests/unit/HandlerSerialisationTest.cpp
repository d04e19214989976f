#include "support/CaseName.h"
#include "support/KeyCodes.h"
#include "support/ProbeWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

namespace {

struct AfterTheBox {
    const char* name;
    void (*act)(ProbeWorld&);
    Log fromTheBoxOn;
    friend void PrintTo(const AfterTheBox& c, std::ostream* os) { *os << c.name; }
};

// Two windows loaded at time 0. The second's key handler opens a message box
// that stays open for 3,500 ms, during which the first window's timer comes
// due three times and a key is pressed in the first window; after the box the
// handler does what the case says.
class HandlerSerialisationTest : public ::testing::TestWithParam<AfterTheBox>, protected ProbeWorld {
protected:
    HandlerSerialisationTest()
    {
        toolkit.start([&] {
            first.Show();
            second.Show();
            second.tick.setEnabled(false);
        });
        backend.whileBoxOpen([&](const tk::HeadlessBackend::Box&) {
            backend.advanceBy(3500);
            backend.keyDown(first, vk::kSpace);
            log.push_back("box closed");
        });
        second.onKeyDown = [&](std::int16_t) {
            toolkit.MsgBox("Time's Up!");
            GetParam().act(*this);
            log.push_back("handler returns");
        };
    }
};

}  // namespace

// No handler may start while another runs: the timer and the key that came
// during the box wait for the handler, and the timer fires once, not once per
// interval missed, and only if its window and timer are still there for it.
TEST_P(HandlerSerialisationTest, ATimerDueDuringAMessageBoxFiresOnceAfterTheHandlerIfStillWanted)
{
    backend.keyDown(second, vk::kReturn);

    Log expected{"First.Load", "Second.Load", "Second.KeyDown " + std::to_string(vk::kReturn) + " 0"};
    expected.insert(expected.end(), GetParam().fromTheBoxOn.begin(), GetParam().fromTheBoxOn.end());
    EXPECT_EQ(expected, log);
    EXPECT_FALSE(toolkit.handlerRunning());
}

INSTANTIATE_TEST_SUITE_P(
    TimerDueDuringABox, HandlerSerialisationTest,
    ::testing::Values(AfterTheBox{"NothingMore",
                                  [](ProbeWorld&) {},
                                  {"box closed", "handler returns", "First.tick@3500"}},
                      AfterTheBox{"UnloadsTheTimersWindow",
                                  [](ProbeWorld& w) { w.first.Unload(); },
                                  {"box closed", "First.Unload", "handler returns"}},
                      AfterTheBox{"SwitchesTheTimerOff",
                                  [](ProbeWorld& w) { w.first.tick.setEnabled(false); },
                                  {"box closed", "handler returns"}}),
    CaseName());
