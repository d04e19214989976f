#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tk {

class Timer;

// Time that moves only when a test says so. Due timers fire in order of
// their due time (then of when they were started), each through the callback
// given to advanceBy; a timer stopped or restarted from its own event, or
// from another's, is honoured at once.
class VirtualClock {
public:
    std::int64_t now() const { return now_; }

    void start(const Timer& timer);
    void stop(const Timer& timer);
    bool running(const Timer& timer) const;
    // When the timer is next due, or -1 when it is not running.
    std::int64_t dueAt(const Timer& timer) const;

    void advanceBy(std::int64_t ms, const std::function<void(const Timer&)>& fire);

private:
    struct Entry {
        const Timer* timer;
        std::int64_t due;
        std::uint64_t order;
    };
    std::vector<Entry> entries_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace tk
