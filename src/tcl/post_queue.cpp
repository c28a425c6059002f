/*
 * Runs work posted from any thread on the window thread through a Tcl event source. install
 * records the window thread and registers setup_proc and check_proc with its notifier; enqueue
 * appends under the mutex and alerts that thread when called from elsewhere. While work is
 * pending, setup_proc keeps the notifier from sleeping, and check_proc queues a single DrainEvent
 * whose proc calls drain. drain runs waited-for calls first, within a time budget, and runs no
 * more tasks than were queued when it started. close empties both deques, which ends every waiting
 * run_sync call.
 */
#include "tcl/post_queue.h"

#include "text/failure_report.h"
#include "tcl/interp.h"

#include <chrono>
#include <cstdio>

namespace tavrix::tcl {
namespace {

// Checked after each task, so a drain always runs at least one task; what is left waits for the
// next pass, and setup_proc keeps the block time at zero until then.
constexpr auto kDrainBudget = std::chrono::milliseconds(10);

// Allocated with Tcl_Alloc in queue_drain_event; once its proc returns 1, Tcl removes the event
// and frees it.
struct DrainEvent {
    Tcl_Event header;  // first member, as Tcl requires
    PostQueue* queue;
};

// Returning 0 leaves the event in Tcl's queue to be offered again; drain_queued_ stays true
// meanwhile, so no second event is added.
int drain_event_proc(Tcl_Event* event, int flags) {
    if (!(flags & TCL_WINDOW_EVENTS)) return 0;  // stays queued until window events run
    reinterpret_cast<DrainEvent*>(event)->queue->drain();
    return 1;
}

// A zero block time makes the notifier poll instead of sleeping while tasks wait.
void setup_proc(ClientData data, int flags) {
    if (!(flags & TCL_WINDOW_EVENTS)) return;
    if (static_cast<PostQueue*>(data)->has_pending()) {
        Tcl_Time no_wait{0, 0};
        Tcl_SetMaxBlockTime(&no_wait);
    }
}

void check_proc(ClientData data, int flags) {
    if (!(flags & TCL_WINDOW_EVENTS)) return;
    static_cast<PostQueue*>(data)->queue_drain_event();
}

}  // namespace

PostQueue& post_queue() {
    // Never destroyed: worker threads may post while the process ends.
    static PostQueue* queue = new PostQueue();
    return *queue;
}

// open_ becomes true only here, so posts are refused before install, and a closed queue stays
// closed because installed_ is never reset.
void PostQueue::install() {
    std::lock_guard lock(mutex_);
    if (installed_) return;
    installed_ = true;
    window_thread_ = std::this_thread::get_id();
    window_tcl_thread_ = Tcl_GetCurrentThread();
    open_ = true;
    Tcl_CreateEventSource(setup_proc, check_proc, this);
}

// A dropped run_sync task destroys its unset promise, so the waiting future.get throws
// std::future_error, which run_sync turns into WindowGone.
void PostQueue::close() {
    std::deque<Task> dropped, dropped_waited_for;
    {
        std::lock_guard lock(mutex_);
        open_ = false;
        dropped.swap(tasks_);
        dropped_waited_for.swap(waited_for_);
    }
    // Destroying the tasks outside the lock wakes any thread waiting on one.
}

bool PostQueue::on_window_thread() const {
    std::lock_guard lock(mutex_);
    return window_thread_ == std::this_thread::get_id();
}

bool PostQueue::is_open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool PostQueue::post(Task task) { return enqueue(false, std::move(task)); }

// target is copied under the lock so Tcl_ThreadAlert runs without it; a post made on the window
// thread needs no alert, because its own loop calls setup_proc before it waits.
bool PostQueue::enqueue(bool waited_for, Task task) {
    Tcl_ThreadId target;
    {
        std::lock_guard lock(mutex_);
        if (!open_) return false;
        (waited_for ? waited_for_ : tasks_).push_back(std::move(task));
        target = window_tcl_thread_;
        if (window_thread_ == std::this_thread::get_id()) return true;
    }
    // Wakes the window thread if it sleeps in its notifier.
    Tcl_ThreadAlert(target);
    return true;
}

bool PostQueue::has_pending() const {
    std::lock_guard lock(mutex_);
    return open_ && !(tasks_.empty() && waited_for_.empty());
}

// drain_queued_ is touched only on the window thread, so it needs no lock.
void PostQueue::queue_drain_event() {
    if (drain_queued_ || !has_pending()) return;
    auto* event = reinterpret_cast<DrainEvent*>(Tcl_Alloc(sizeof(DrainEvent)));
    event->header.proc = drain_event_proc;
    event->header.nextPtr = nullptr;
    event->queue = this;
    drain_queued_ = true;
    Tcl_QueueEvent(&event->header, TCL_QUEUE_TAIL);
}

PostQueue::Task PostQueue::take_next() {
    std::lock_guard lock(mutex_);
    if (!open_) return {};
    std::deque<Task>& from = waited_for_.empty() ? tasks_ : waited_for_;
    if (from.empty()) return {};
    Task task = std::move(from.front());
    from.pop_front();
    return task;
}

// The flag is cleared first, so check_proc can queue a new event while a task runs a nested event
// loop. Example: 3 tasks queued at the start and a task posts 2 more: this drain runs at most 3,
// and the rest go to a later drain.
void PostQueue::drain() {
    drain_queued_ = false;
    size_t count;
    {
        std::lock_guard lock(mutex_);
        count = tasks_.size() + waited_for_.size();
    }
    const auto deadline = std::chrono::steady_clock::now() + kDrainBudget;
    for (size_t i = 0; i < count; ++i) {
        Task task = take_next();
        // Empty once the queue closes mid-drain or fewer tasks are left than counted.
        if (!task) return;
        try {
            task();
        } catch (const ExitRequest& request) {
            note_exit_request(request.status);
        } catch (...) {
            // A call that was cut short because its window went away (the
            // queue closes with it) has nobody left to tell.
            if (is_open()) report_background_exception(std::current_exception());
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
}

// Flushed at once so the report appears even if the process ends soon after.
void report_background_exception(std::exception_ptr error) {
    std::string text = "Exception in Tk callback\n" + format_failure_report(error);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace tavrix::tcl
