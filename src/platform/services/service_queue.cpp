/*
 * Keeps a list of callbacks with due times on a clock that moves only when its owner moves it.
 */
#include "platform/services/service_queue.h"

#include <algorithm>

namespace platform {

void ServiceQueue::after(double seconds, std::function<void()> what) {
    pending_.push_back({now_ + std::max(0.0, seconds), std::move(what)});
}

void ServiceQueue::moveClock(double seconds) {
    now_ += std::max(0.0, seconds);
}

void ServiceQueue::runDue() {
    // Due entries leave pending_ before any runs, since a callback may call after and grow that
    // vector.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->at <= now_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.what();
}

}  // namespace platform
