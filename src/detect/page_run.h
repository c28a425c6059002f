#pragma once

#include "detect/grey_proof.h"
#include "detect/page_content.h"
#include "detect/path_judge.h"
#include "detect/text_listing.h"

#include <exception>
#include <memory>
#include <vector>

namespace tavrix::detect {

// A display list takes memory in step with the page's drawing calls (about
// 70 bytes each); past this many the pixel test draws the page itself
// instead, interpreting it again, so that a page of millions of paths costs
// time rather than memory.
inline constexpr long long kDisplayListCallBudget = 250000;

// One interpretation of a page's content feeding what each page test needs
// from it: the structured text (text test), the judged paths (vector test)
// and a display list with the annotations (pixel test). Each product is
// exactly what running the page for that test alone would give, content
// outside clips included; a failure to make one is kept for the test that
// asks for it, and a failure of the interpretation is the failure of all.
class PageRun {
public:
    struct Wants {
        bool text = false;
        bool paths = false;
        bool display_list = false;
        long long display_list_call_budget = kDisplayListCallBudget;
        // With the display list: watch whether the page can only render
        // grey, so that the pixel test may know its count without rendering.
        bool grey_proof = true;
    };

    PageRun(const PageContent& content, Wants wants);
    PageRun(PageRun&&) = default;
    ~PageRun();

    fz_context* ctx() const noexcept { return ctx_; }
    // Each throws the failure of its product, or when it was not wanted.
    std::vector<TextBlock> text_blocks() const;
    const PathFindings& paths() const;
    // What the pixel test draws: the display list, or the content itself when
    // the list outgrew its budget.
    PageContent drawing() const;
    // Whether the page was proven to render grey on every pixel.
    bool proven_grey() const noexcept;

private:
    PageContent content_;
    fz_context* ctx_;
    fz_rect bounds_{};
    pdf::StextPageHandle stext_;
    std::exception_ptr text_failure_;
    std::unique_ptr<PathJudge> judge_;
    std::exception_ptr paths_failure_;
    pdf::DisplayListHandle list_;
    std::exception_ptr list_failure_;
    bool list_over_budget_ = false;
    std::unique_ptr<GreyProof> proof_;
    std::exception_ptr proof_failure_;
};

}  // namespace tavrix::detect
