#include "pdf/output_document.h"

#include "pdf/pdf_error.h"
#include "pdf/replace_file.h"

#include <mupdf/pdf.h>

#include <string>

namespace tavrix::pdf {

namespace detail {
void drop_pdf_document(fz_context* ctx, pdf_document* doc) { pdf_drop_document(ctx, doc); }
void drop_graft_map(fz_context* ctx, pdf_graft_map* map) { pdf_drop_graft_map(ctx, map); }
}  // namespace detail

OutputDocument::OutputDocument(const Document& source) : ctx_(source.ctx()), source_(nullptr) {
    fz_context* ctx = ctx_;
    fz_document* src = source.get();
    source_ = guard(ctx, [&] { return pdf_document_from_fz_document(ctx, src); });
    if (!source_) throw PdfError(FZ_ERROR_GENERIC, "not a PDF document");
    pdf_document* doc = guard(ctx, [&] { return pdf_create_document(ctx); });
    doc_ = {ctx, doc};
    pdf_graft_map* map = guard(ctx, [&] { return pdf_new_graft_map(ctx, doc); });
    map_ = {ctx, map};
}

void OutputDocument::append_page(int index) {
    fz_context* ctx = ctx_;
    pdf_graft_map* map = map_.get();
    pdf_document* src = source_;
    guard(ctx, [&] { pdf_graft_mapped_page(ctx, map, -1, src, index); });
}

int OutputDocument::page_count() const {
    fz_context* ctx = ctx_;
    pdf_document* doc = doc_.get();
    return guard(ctx, [&] { return pdf_count_pages(ctx, doc); });
}

void OutputDocument::save(const std::filesystem::path& target) const {
    replace_file(target, [this](const std::filesystem::path& temporary) {
        fz_context* ctx = ctx_;
        pdf_document* doc = doc_.get();
        const std::u8string name8 = temporary.u8string();
        const std::string name(name8.begin(), name8.end());
        const char* file = name.c_str();
        guard(ctx, [&] { pdf_save_document(ctx, doc, file, &pdf_default_write_options); });
    });
}

void write_pages(const Document& source, const std::vector<int>& pages, const std::filesystem::path& target) {
    OutputDocument out(source);
    for (int index : pages) out.append_page(index);
    out.save(target);
}

}  // namespace tavrix::pdf
