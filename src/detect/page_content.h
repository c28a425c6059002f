#pragma once

#include "pdf/document.h"
#include "pdf/handles.h"

namespace tavrix::detect {

// What the page tests run their devices over: the page itself, or a display
// list made from it (with its annotations) that several tests replay, so that
// the page's content is interpreted once. Both give the devices the same
// calls with the identity transform. Borrows the page or list it is made of.
class PageContent {
public:
    static PageContent of_page(const pdf::Page& page) noexcept;
    static PageContent of_display_list(fz_context* ctx, fz_display_list* list) noexcept;

    fz_context* ctx() const noexcept { return ctx_; }
    // The page's bounds in page coordinates.
    fz_rect bounds() const;
    // Runs the content through dev, unrotated and unscaled.
    void run(fz_device* dev) const;
    // A display list of the content with its annotations: the one it is made
    // of, or a new one made from the page.
    pdf::DisplayListHandle display_list() const;

private:
    PageContent(fz_context* ctx, fz_page* page, fz_display_list* list) noexcept
        : ctx_(ctx), page_(page), list_(list) {}
    fz_context* ctx_;
    fz_page* page_;
    fz_display_list* list_;
};

// A display list of the page with its annotations.
pdf::DisplayListHandle new_display_list(const pdf::Page& page);

}  // namespace tavrix::detect
