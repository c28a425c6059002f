#pragma once
// Owning handles for MuPDF objects: each remembers the context it was made
// with and drops its object on every path, errors included.

#include "pdf/context.h"

#include <utility>

namespace tavrix::pdf {

template <class T, void (*Drop)(fz_context*, T*)>
class Handle {
public:
    Handle() = default;
    Handle(fz_context* ctx, T* ptr) noexcept : ctx_(ctx), ptr_(ptr) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : ctx_(other.ctx_), ptr_(std::exchange(other.ptr_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            reset();
            ctx_ = other.ctx_;
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    T* get() const noexcept { return ptr_; }
    fz_context* ctx() const noexcept { return ctx_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }
    void reset() noexcept {
        if (ptr_) Drop(ctx_, std::exchange(ptr_, nullptr));
    }

private:
    fz_context* ctx_ = nullptr;
    T* ptr_ = nullptr;
};

using DocumentHandle = Handle<fz_document, fz_drop_document>;
using PageHandle = Handle<fz_page, fz_drop_page>;
using StextPageHandle = Handle<fz_stext_page, fz_drop_stext_page>;
using PixmapHandle = Handle<fz_pixmap, fz_drop_pixmap>;
using BufferHandle = Handle<fz_buffer, fz_drop_buffer>;
using DisplayListHandle = Handle<fz_display_list, fz_drop_display_list>;
using DeviceHandle = Handle<fz_device, fz_drop_device>;
using OutputHandle = Handle<fz_output, fz_drop_output>;

// A device that is closed before it is dropped on the normal path; on an
// error path it is only dropped.
class Device {
public:
    Device(fz_context* ctx, fz_device* dev) noexcept : handle_(ctx, dev) {}
    fz_device* get() const noexcept { return handle_.get(); }
    void close() {
        fz_context* ctx = handle_.ctx();
        fz_device* dev = handle_.get();
        guard(ctx, [&] { fz_close_device(ctx, dev); });
    }

private:
    DeviceHandle handle_;
};

}  // namespace tavrix::pdf
