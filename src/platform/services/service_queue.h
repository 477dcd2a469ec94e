// The timeline of a local service stand-in: what it will answer, and when, on the game's clock.
// The owner calls advance() every frame; answers come out of it, on the main thread, as the real
// services deliver theirs.
#pragma once

#include <functional>
#include <vector>

namespace platform {

class ServiceQueue {
public:
    // `what` runs from the first advance that reaches `seconds` from now.
    void after(double seconds, std::function<void()> what);
    // Moves the clock on, then runs what is due, in the order queued; what that queues waits for
    // a later call.
    void advance(double seconds) {
        moveClock(seconds);
        runDue();
    }
    void moveClock(double seconds);
    void runDue();
    double now() const { return now_; }
    bool idle() const { return pending_.empty(); }

private:
    struct Pending {
        double at;
        std::function<void()> what;
    };
    double now_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace platform
