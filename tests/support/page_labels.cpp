/*
 * Makes square test documents through make_pdf whose pages print "P" plus their 1-based number. It
 * reads those labels back by text extraction, so a test can compare an output's page order with
 * labels_of the expected indices.
 */
#include "support/page_labels.h"

#include "pdf/document.h"
#include "support/pdf_fixtures.h"

#include <cctype>

namespace tavrix::test {

std::vector<unsigned char> labelled_pdf(const std::string& kinds, float page_size) {
    std::vector<PageSpec> pages;
    for (size_t i = 0; i < kinds.size(); ++i) {
        std::string content;
        if (kinds[i] == 'r') {
            const std::string side = std::to_string(page_size);
            // For 'r' the full-page fill is drawn first, so the label text is painted over it; the
            // float prints as e.g. "200.000000", a valid PDF number.
            content = "0.5 0.5 0.51 rg 0 0 " + side + " " + side + " re f ";
        }
        content += "BT /F1 12 Tf 0 g 10 100 Td (P" + std::to_string(i + 1) + ") Tj ET";
        // For 'c' the red rectangle is drawn after the text.
        if (kinds[i] == 'c') content += " 1 0 0 rg 20 20 60 40 re f";
        pages.push_back(PageSpec{content, fz_make_rect(0, 0, page_size, page_size)});
    }
    return make_pdf(pages);
}

std::vector<std::string> page_labels(const std::filesystem::path& path) {
    const pdf::Document doc = pdf::Document::open(path.string());
    std::vector<std::string> labels;
    for (int i = 0; i < doc.page_count(); ++i) {
        const pdf::Page page = doc.load_page(i);
        fz_context* ctx = page.ctx();
        fz_page* p = page.get();
        // The handles below drop the text page and the buffer at the end of each iteration.
        fz_stext_page* text = pdf::guard(ctx, [&] { return fz_new_stext_page_from_page(ctx, p, nullptr); });
        pdf::StextPageHandle held(ctx, text);
        fz_buffer* buf = pdf::guard(ctx, [&] { return fz_new_buffer_from_stext_page(ctx, text); });
        pdf::BufferHandle buffer(ctx, buf);
        unsigned char* data = nullptr;
        const size_t size = fz_buffer_storage(ctx, buf, &data);
        std::string label;
        for (size_t k = 0; k < size; ++k) {
            // Every whitespace byte is dropped, so extracted text of "P3" plus a newline yields
            // "P3".
            if (!std::isspace(data[k])) label += static_cast<char>(data[k]);
        }
        labels.push_back(label);
    }
    return labels;
}

std::vector<std::string> labels_of(const std::vector<int>& indices) {
    std::vector<std::string> labels;
    // Index 0 becomes "P1", the label labelled_pdf puts on its first page.
    for (int i : indices) labels.push_back("P" + std::to_string(i + 1));
    return labels;
}

}  // namespace tavrix::test
