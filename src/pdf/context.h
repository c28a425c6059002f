#pragma once
// MuPDF contexts: one root context with lock callbacks, and one clone of it
// per thread. Every MuPDF error is turned into a PdfError by `guard`, the one
// place where fz_try/fz_catch meet C++ exceptions.

#include <mupdf/fitz.h>

#include <exception>
#include <type_traits>

namespace tavrix::pdf {

// The calling thread's own context (cloned from the root on first use and
// released when the thread ends).
fz_context* context();

// Throws the error that MuPDF just caught on ctx as a PdfError.
[[noreturn]] void throw_caught(fz_context* ctx);

namespace detail {

// Runs f inside fz_try; true when MuPDF threw. Kept out of line so that the
// caller's locals do not live across setjmp.
template <class F>
[[gnu::noinline]] bool failed_under_try(fz_context* ctx, F& f) {
    volatile bool failed = false;
    fz_try(ctx) { f(); }
    fz_catch(ctx) { failed = true; }
    return failed;
}

}  // namespace detail

// Runs f inside fz_try and turns a MuPDF error into a PdfError afterwards.
// f may only call MuPDF and touch trivially destructible locals: a MuPDF
// error unwinds it with longjmp, which skips C++ destructors.
template <class F>
auto guard(fz_context* ctx, F&& f) -> decltype(f()) {
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
        if (detail::failed_under_try(ctx, f)) throw_caught(ctx);
    } else {
        static_assert(std::is_trivially_copyable_v<R> && std::is_trivially_destructible_v<R>,
                      "guarded MuPDF calls return plain values");
        R result{};
        auto store = [&] { result = f(); };
        if (detail::failed_under_try(ctx, store)) throw_caught(ctx);
        return result;
    }
}

// Runs f inside fz_try and hands MuPDF's error back instead of throwing it:
// null when f succeeded. For code that MuPDF itself calls, which no C++
// exception may leave. f is restricted as for guard.
template <class F>
std::exception_ptr failure_of(fz_context* ctx, F&& f) noexcept {
    if (!detail::failed_under_try(ctx, f)) return nullptr;
    try {
        throw_caught(ctx);
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace tavrix::pdf
