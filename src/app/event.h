#pragma once
// A resettable thread event: set lets waiters run, clear makes them wait.

#include <condition_variable>
#include <mutex>

namespace tavrix {

class Event {
public:
    void set() {
        {
            std::lock_guard lock(mutex_);
            flag_ = true;
        }
        cv_.notify_all();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        flag_ = false;
    }
    bool is_set() const {
        std::lock_guard lock(mutex_);
        return flag_;
    }
    void wait() const {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return flag_; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    bool flag_ = false;
};

}  // namespace tavrix
