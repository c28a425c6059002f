/*
 * Interposes fsync for the whole test program. Once a test arms a hold, the first fsync on a
 * descriptor whose path contains "/.tavrix-" runs the test's callback, and that thread then blocks
 * for ever. Every other call goes on to the C library's fsync.
 */
#include "support/held_flush.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tavrix::testing {
namespace {

std::mutex g_mutex;
std::function<void()> g_on_hold;  // set while a hold is armed
std::atomic<bool> g_armed{false};

bool is_temporary_output(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink does not terminate the text, so the returned length bounds the string.
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0) return false;
    const std::string path(target, static_cast<size_t>(length));
    return path.find("/.tavrix-") != std::string::npos;
}

}  // namespace

void hold_next_temporary_flush(std::function<void()> on_hold) {
    std::lock_guard lock(g_mutex);
    g_on_hold = std::move(on_hold);
    g_armed = true;
}

}  // namespace tavrix::testing

// Stands in for the C library's fsync in the whole test program.
extern "C" int fsync(int fd) {
    using namespace tavrix::testing;
    if (g_armed.load() && is_temporary_output(fd)) {
        std::function<void()> on_hold;
        {
            std::lock_guard lock(g_mutex);
            // exchange under the lock lets only one thread take the callback when several flush at
            // once.
            if (g_armed.exchange(false)) on_hold = std::move(g_on_hold);
        }
        if (on_hold) {
            // Runs outside the lock, since g_mutex is not recursive and the callback may call
            // hold_next_temporary_flush.
            on_hold();
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
    // RTLD_NEXT finds the next fsync after this one; it is looked up once, on first use.
    static const auto real_fsync = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real_fsync(fd);
}
