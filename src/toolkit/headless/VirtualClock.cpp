/*
 * Keeps one entry per running timer, holding its next due time and a start sequence number, and
 * fires due entries as a test advances time. start replaces any entry for the timer and stop
 * erases it. advanceBy repeatedly takes the earliest entry, moves now to it, reschedules it one
 * interval on and only then calls the callback.
 */
#include "toolkit/headless/VirtualClock.h"

#include "toolkit/Timer.h"

#include <algorithm>

namespace tk {

void VirtualClock::start(const Timer& timer)
{
    stop(timer);
    if (timer.interval() > 0)
        entries_.push_back({&timer, now_ + timer.interval(), nextOrder_++});
}

void VirtualClock::stop(const Timer& timer)
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; }),
                   entries_.end());
}

bool VirtualClock::running(const Timer& timer) const
{
    return dueAt(timer) >= 0;
}

std::int64_t VirtualClock::dueAt(const Timer& timer) const
{
    for (const Entry& e : entries_)
        if (e.timer == &timer)
            return e.due;
    return -1;
}

void VirtualClock::advanceBy(std::int64_t ms, const std::function<void(const Timer&)>& fire)
{
    const std::int64_t target = now_ + ms;
    for (;;) {
        // Searched afresh each round, because the callback may add or erase entries and leave no
        // earlier iterator usable.
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == entries_.end() || next->due > target)
            break;
        now_ = std::max(now_, next->due);
        // Rescheduled before the event, so that the handler may stop or restart it.
        const Timer* timer = next->timer;
        next->due += timer->interval();
        next->order = nextOrder_++;
        fire(*timer);
    }
    now_ = std::max(now_, target);
}

}  // namespace tk
