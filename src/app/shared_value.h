#pragma once
// A value shared by the window thread and a worker: every read and write
// sees a whole value.

#include <mutex>
#include <utility>

namespace tavrix {

template <class T>
class SharedValue {
public:
    SharedValue() = default;
    explicit SharedValue(T value) : value_(std::move(value)) {}

    T get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(T value) {
        {
            std::lock_guard lock(mutex_);
            std::swap(value_, value);
        }
        // The old value is destroyed here, so readers never wait for that.
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace tavrix
