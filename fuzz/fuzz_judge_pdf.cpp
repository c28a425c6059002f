// Opens the fuzzed bytes as a PDF, judges its pages and copies them into two
// outputs (even and odd pages), as the batch would; the outputs are built in
// memory, not saved. Errors are expected; crashes, memory errors, leaks,
// undefined behaviour and hangs are what the fuzzer looks for.

#include "pdf/document.h"
#include "detect/page_decision.h"
#include "pdf/output_document.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMaxPages = 8;
constexpr int kDpi = 36;
// A page's pixels are rendered in bands of bounded memory, so size costs
// only time: a fuzzed media box can make a page that takes hours, which the
// fuzzer would report as a hang. Pages up to two bands are judged.
constexpr double kMaxPagePixels = 3e7;

bool small_enough(const tavrix::pdf::Page& page) {
    const fz_rect r = page.bounds();
    const double scale = kDpi / 72.0;
    return (r.x1 - r.x0) * scale * (r.y1 - r.y0) * scale <= kMaxPagePixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrix;
    try {
        const pdf::Document doc = pdf::Document::open_memory(data, size);
        const int pages = std::min(doc.page_count(), kMaxPages);
        for (int i = 0; i < pages; ++i) {
            try {
                const pdf::Page page = doc.load_page(i);
                if (!small_enough(page)) continue;
                std::optional<std::string> reason;
                detect::detect_color(page, kDpi, 0.1, i, [](const std::string&) {}, reason);
            } catch (const std::exception&) {
                // The batch counts such a page's file as failed.
            }
        }
        // Split apart, links, annotations and form fields each lead from one
        // output into the other.
        std::vector<int> halves[2];
        for (int i = 0; i < pages; ++i) halves[i % 2].push_back(i);
        for (const std::vector<int>& half : halves) {
            try {
                if (!half.empty()) pdf::OutputDocument(doc, half);
            } catch (const std::exception&) {
                // The batch counts the file as failed.
            }
        }
    } catch (const std::exception&) {
        // Not a PDF that MuPDF can open.
    }
    return 0;
}
