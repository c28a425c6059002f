/*
 * PageContent holds either a page or a display list, never both, since its private constructor is
 * reached only through the two factories. bounds and run check the page pointer and call the page
 * or list form of the same MuPDF operation inside pdf::guard.
 */
#include "detect/page_content.h"

namespace tavrix::detect {

PageContent PageContent::of_page(const pdf::Page& page) noexcept {
    return PageContent(page.ctx(), page.get(), nullptr);
}

PageContent PageContent::of_display_list(fz_context* ctx, fz_display_list* list) noexcept {
    return PageContent(ctx, nullptr, list);
}

fz_rect PageContent::bounds() const {
    fz_context* ctx = ctx_;
    fz_page* page = page_;
    fz_display_list* list = list_;
    return pdf::guard(ctx, [&] { return page ? fz_bound_page(ctx, page) : fz_bound_display_list(ctx, list); });
}

void PageContent::run(fz_device* dev, fz_matrix ctm) const {
    fz_context* ctx = ctx_;
    fz_page* page = page_;
    fz_display_list* list = list_;
    // The display list is run under an infinite scissor rectangle, so no recorded call is culled
    // by area here.
    pdf::guard(ctx, [&] {
        if (page)
            fz_run_page(ctx, page, dev, ctm, nullptr);
        else
            fz_run_display_list(ctx, list, dev, ctm, fz_infinite_rect, nullptr);
    });
}

}  // namespace tavrix::detect
