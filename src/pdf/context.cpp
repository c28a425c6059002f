#include "pdf/context.h"

#include "pdf/pdf_error.h"

#include <mutex>
#include <new>
#include <string>

namespace tavrix::pdf {
namespace {

std::mutex g_locks[FZ_LOCK_MAX];

void lock_cb(void*, int lock) { g_locks[lock].lock(); }
void unlock_cb(void*, int lock) { g_locks[lock].unlock(); }

// MuPDF prints its errors and warnings to stderr by default; they reach the
// caller as exceptions or are harmless, so they are dropped here.
void quiet_cb(void*, const char*) {}

void quieten(fz_context* ctx) {
    fz_set_error_callback(ctx, quiet_cb, nullptr);
    fz_set_warning_callback(ctx, quiet_cb, nullptr);
}

fz_context* root_context() {
    // Created once and never dropped: worker threads may still use clones of
    // it while the process ends.
    static fz_context* root = [] {
        static fz_locks_context locks{nullptr, lock_cb, unlock_cb};
        fz_context* ctx = fz_new_context(nullptr, &locks, FZ_STORE_DEFAULT);
        if (!ctx) throw std::bad_alloc();
        quieten(ctx);
        volatile bool failed = false;
        fz_try(ctx) { fz_register_document_handlers(ctx); }
        fz_catch(ctx) { failed = true; }
        if (failed) throw_caught(ctx);
        return ctx;
    }();
    return root;
}

struct ThreadContext {
    fz_context* ctx = nullptr;
    ThreadContext() {
        ctx = fz_clone_context(root_context());
        if (!ctx) throw std::bad_alloc();
        quieten(ctx);
    }
    ~ThreadContext() { fz_drop_context(ctx); }
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;
};

}  // namespace

fz_context* context() {
    thread_local ThreadContext tc;
    return tc.ctx;
}

void throw_caught(fz_context* ctx) {
    const char* msg = fz_caught_message(ctx);
    throw PdfError(fz_caught(ctx), msg ? std::string(msg) : std::string("MuPDF error"));
}

}  // namespace tavrix::pdf
