#include "detect/page_run.h"

#include "detect/device_fanout.h"

#include <stdexcept>

namespace tavrix::detect {
namespace {

std::exception_ptr not_made() {
    return std::make_exception_ptr(std::logic_error("the page run was not asked for this"));
}

}  // namespace

PageRun::PageRun(const PageContent& content, Wants wants)
    : ctx_(content.ctx()),
      text_failure_(wants.text ? nullptr : not_made()),
      paths_failure_(wants.paths ? nullptr : not_made()),
      list_failure_(wants.display_list ? nullptr : not_made()) {
    fz_context* ctx = ctx_;
    try {
        bounds_ = content.bounds();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        for (std::exception_ptr* slot : {&text_failure_, &paths_failure_, &list_failure_})
            if (!*slot) *slot = failure;
        return;
    }
    const fz_rect bounds = bounds_;

    // Each product's device, made in the order the tests would make them.
    std::vector<pdf::DeviceHandle> devices;
    std::vector<std::exception_ptr*> slots;
    const auto add = [&](std::exception_ptr& slot, auto make) {
        if (slot) return;
        try {
            devices.push_back(make());
            slots.push_back(&slot);
        } catch (...) {
            slot = std::current_exception();
        }
    };
    add(text_failure_, [&] {
        fz_stext_page* page = pdf::guard(ctx, [&] { return fz_new_stext_page(ctx, bounds); });
        stext_ = pdf::StextPageHandle(ctx, page);
        fz_stext_options options{};
        options.flags = FZ_STEXT_PRESERVE_WHITESPACE;
        return pdf::DeviceHandle(ctx, pdf::guard(ctx, [&] { return fz_new_stext_device(ctx, page, &options); }));
    });
    add(paths_failure_, [&] {
        judge_ = std::make_unique<PathJudge>();
        return judge_->new_device(ctx);
    });
    add(list_failure_, [&] {
        fz_display_list* list = pdf::guard(ctx, [&] { return fz_new_display_list(ctx, bounds); });
        list_ = pdf::DisplayListHandle(ctx, list);
        return pdf::DeviceHandle(ctx, pdf::guard(ctx, [&] { return fz_new_list_device(ctx, list); }));
    });
    if (devices.empty()) return;

    std::vector<fz_device*> raw;
    for (const pdf::DeviceHandle& d : devices) raw.push_back(d.get());
    std::vector<std::exception_ptr> failures;
    try {
        failures = run_through_devices(content, raw);
    } catch (...) {
        failures.assign(raw.size(), std::current_exception());
    }
    for (size_t i = 0; i < slots.size(); ++i) *slots[i] = failures[i];
}

PageRun::~PageRun() = default;

std::vector<TextBlock> PageRun::text_blocks() const {
    if (text_failure_) std::rethrow_exception(text_failure_);
    return list_text_blocks(ctx_, stext_.get(), bounds_);
}

const PathFindings& PageRun::paths() const {
    if (paths_failure_) std::rethrow_exception(paths_failure_);
    return judge_->findings();
}

fz_display_list* PageRun::display_list() const {
    if (list_failure_) std::rethrow_exception(list_failure_);
    return list_.get();
}

}  // namespace tavrix::detect
