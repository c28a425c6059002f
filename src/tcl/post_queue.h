#pragma once
// Work handed to the window thread from any thread, run in the order of
// posting by the window thread's event loop.
//
// One FIFO for every post keeps the order of registration across threads. A
// Tcl event source drains it on the window thread: the drain runs only the
// items present at its start and for a bounded time, so a busy worker cannot
// starve timers and X events. A call that another thread waits for runs
// before the posts still queued: nobody waits for a post, so the waiting
// thread need not wait for the window to work through them first, and the
// window thread works through them while the waiting thread goes on. It only runs when window events are being
// processed, so `update idletasks` never runs posted work while `update`,
// `vwait` and an open message box do.
//
// Once the window is gone or the main loop has ended the queue is closed:
// posts are refused, waiting calls are woken with WindowGone, nothing calls
// into Tcl again, and a call in progress that fails because of it ends
// without a report.

#include "tcl/errors.h"

#include <tcl.h>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace tavrix::tcl {

class PostQueue {
public:
    using Task = std::function<void()>;

    // Makes the calling thread the window thread and installs the event
    // source in its notifier; later calls do nothing.
    void install();
    // Refuses further posts and drops the waiting ones. Any thread; again
    // and again.
    void close();

    bool on_window_thread() const;
    bool is_open() const;

    // Queues task for the window thread; false when the queue is closed.
    bool post(Task task);

    // Runs f on the window thread and returns its result, rethrowing its
    // exception; inline when called on the window thread itself. Throws
    // WindowGone when the main loop has ended.
    template <class F>
    auto run_sync(F f) -> std::invoke_result_t<F> {
        using R = std::invoke_result_t<F>;
        if (on_window_thread()) return f();
        auto promise = std::make_shared<std::promise<R>>();
        std::future<R> result = promise->get_future();
        bool posted = enqueue(/*waited_for=*/true, [promise = std::move(promise), f = std::move(f)]() mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    f();
                    promise->set_value();
                } else {
                    promise->set_value(f());
                }
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        });
        if (!posted) throw WindowGone();
        try {
            return result.get();
        } catch (const std::future_error&) {
            // The task was dropped unrun because the queue closed.
            throw WindowGone();
        }
    }

    // Event-source plumbing (window thread).
    bool has_pending() const;
    void queue_drain_event();
    void drain();

private:
    bool enqueue(bool waited_for, Task task);
    // The next task to run, waited-for calls first; empty when none is left
    // or the queue is closed.
    Task take_next();

    mutable std::mutex mutex_;
    std::deque<Task> waited_for_;  // calls another thread waits for
    std::deque<Task> tasks_;
    bool open_ = false;
    bool installed_ = false;
    bool drain_queued_ = false;  // window thread only
    std::thread::id window_thread_;
    Tcl_ThreadId window_tcl_thread_ = nullptr;
};

// The process's one queue.
PostQueue& post_queue();

// Writes the report of the exception in flight to standard error; used where
// a failure must not stop the event loop.
void report_background_exception(std::exception_ptr error);

}  // namespace tavrix::tcl
