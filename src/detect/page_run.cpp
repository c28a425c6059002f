/*
 * Builds every wanted product of a page from a single interpretation. The constructor makes one
 * device per wanted product and runs the content once through all of them with
 * run_through_devices. For each product it stores either the result or the exception that ended
 * it, and the accessors rethrow that exception. Products that were not wanted start with a
 * logic_error failure, so asking for them throws.
 */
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
    : content_(content),
      ctx_(content.ctx()),
      text_failure_(wants.text ? nullptr : not_made()),
      paths_failure_(wants.paths ? nullptr : not_made()),
      list_failure_(wants.display_list ? nullptr : not_made()),
      proof_failure_(wants.display_list && wants.grey_proof ? nullptr : not_made()) {
    fz_context* ctx = ctx_;
    try {
        bounds_ = content.bounds();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        for (std::exception_ptr* slot : {&text_failure_, &paths_failure_, &list_failure_, &proof_failure_})
            if (!*slot) *slot = failure;
        return;
    }
    const fz_rect bounds = bounds_;

    // Each product's device, made in the order the tests would make them.
    std::vector<pdf::DeviceHandle> devices;
    std::vector<FedDevice> fed;
    std::vector<std::exception_ptr*> slots;
    // add skips a product whose slot already holds a failure. A device that cannot be made stores
    // its exception in its own slot, and the other products carry on. fed and slots gain one entry
    // per device, so outcome i of the run belongs to slots[i].
    const auto add = [&](std::exception_ptr& slot, auto make, long long call_budget = 0) {
        if (slot) return;
        try {
            devices.push_back(make());
            fed.push_back({devices.back().get(), call_budget});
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
    }, wants.display_list_call_budget);
    add(proof_failure_, [&] {
        proof_ = std::make_unique<GreyProof>();
        return proof_->new_device(ctx);
    });
    if (devices.empty()) return;

    std::vector<FeedOutcome> outcomes;
    try {
        outcomes = run_through_devices(content, fed);
    } catch (...) {
        // An exception from the run itself becomes the failure of every device that was fed.
        outcomes.assign(fed.size(), FeedOutcome{std::current_exception(), false});
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        *slots[i] = outcomes[i].failure;
        if (slots[i] == &list_failure_ && outcomes[i].over_budget) list_over_budget_ = true;
    }
    // Past its call budget the list is dropped together with the devices, so drawing() falls back
    // to running the page content again.
    if (list_over_budget_) {
        devices.clear();
        list_.reset();
    }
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

bool PageRun::proven_grey() const noexcept {
    // The proof counts only when its device ran without failure and the proof saw a closed run
    // made of neutral paints only.
    return !proof_failure_ && proof_ && proof_->proven();
}

PageContent PageRun::drawing() const {
    if (list_failure_) std::rethrow_exception(list_failure_);
    return list_over_budget_ ? content_ : PageContent::of_display_list(ctx_, list_.get());
}

}  // namespace tavrix::detect
