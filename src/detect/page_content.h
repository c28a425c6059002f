#pragma once

#include "pdf/document.h"
#include "pdf/handles.h"

namespace tavrix::detect {

// What the page tests run their devices over: the page itself (with its
// annotations), or, where a test needs paints that no page can hand over, a
// display list. Borrows the page or list it is made of.
class PageContent {
public:
    static PageContent of_page(const pdf::Page& page) noexcept;
    static PageContent of_display_list(fz_context* ctx, fz_display_list* list) noexcept;

    fz_context* ctx() const noexcept { return ctx_; }
    // The page's bounds in page coordinates.
    fz_rect bounds() const;
    // Runs the content through dev, unrotated and unscaled.
    void run(fz_device* dev) const { run(dev, fz_identity); }
    // Runs the content through dev under ctm.
    void run(fz_device* dev, fz_matrix ctm) const;

private:
    PageContent(fz_context* ctx, fz_page* page, fz_display_list* list) noexcept
        : ctx_(ctx), page_(page), list_(list) {}
    fz_context* ctx_;
    fz_page* page_;
    fz_display_list* list_;
};

}  // namespace tavrix::detect
