// The queue of calls handed to the window thread, without a window: the
// calling test thread plays the window thread and drains through Tcl's
// notifier.

#include "tcl/errors.h"
#include "tcl/post_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tavrix {
namespace {

// Bounded by time, not by turns: on a loaded machine the other thread may
// not be scheduled for a long while, and giving up early would leave it
// waiting on a queue that is then closed under it.
void pump_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        if (!Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) std::this_thread::yield();
    }
}

TEST(PostQueue, RunsPostsFromAllThreadsInTheOrderOfPosting) {
    Tcl_FindExecutable(nullptr);
    tcl::PostQueue& queue = tcl::post_queue();
    queue.install();
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) queue.post([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    queue.post([&seen] { seen.push_back(1000); });
    // Idle processing alone runs nothing: posts wait for the event loop.
    Tcl_DoOneEvent(TCL_IDLE_EVENTS | TCL_DONT_WAIT);
    EXPECT_TRUE(seen.empty());
    pump_until([&] { return seen.size() == 1001; });
    ASSERT_EQ(seen.size(), 1001u);
    for (int i = 0; i <= 1000; ++i) EXPECT_EQ(seen[i], i);
}

TEST(PostQueue, WaitingCallsGetResultsErrorsAndFailFastOnceClosed) {
    Tcl_FindExecutable(nullptr);
    tcl::PostQueue& queue = tcl::post_queue();
    queue.install();
    EXPECT_EQ(queue.run_sync([] { return 7; }), 7);  // inline on the window thread

    std::atomic<int> stage{0};
    std::exception_ptr error;
    int value = 0;
    std::thread worker([&] {
        value = queue.run_sync([] { return 42; });
        try {
            queue.run_sync([]() -> int { throw std::runtime_error("window side failed"); });
        } catch (...) {
            error = std::current_exception();
        }
        stage = 1;
        while (stage.load() != 2) std::this_thread::yield();
        try {
            queue.run_sync([] { return 0; });  // never served: the loop ends
        } catch (const WindowGone&) {
            stage = 3;
        }
    });
    pump_until([&] { return stage.load() == 1; });
    EXPECT_EQ(value, 42);
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
    stage = 2;  // from here on nothing serves the queue
    while (!queue.has_pending()) std::this_thread::yield();
    queue.close();
    worker.join();
    EXPECT_EQ(stage.load(), 3);
    EXPECT_FALSE(queue.post([] {}));
    std::thread late([&] { EXPECT_THROW(queue.run_sync([] { return 1; }), WindowGone); });
    late.join();
}

}  // namespace
}  // namespace tavrix
