/*
 * Builds an output PDF from chosen source pages in three passes through one OutputGraft. First
 * every page gets its output object number. Then annotations and widgets of all pages are gathered
 * and their fields registered. Only after that are page dictionaries built, the form and catalog
 * entries copied, and the adopted objects filled. Registration has to come first because the graft
 * maps links and references to output objects by those numbers. Saving goes through replace_file,
 * writing to a temporary path before the target is touched.
 */
#include "pdf/output_document.h"

#include "pdf/annotation_copy.h"
#include "pdf/catalog_entries.h"
#include "pdf/form_fields.h"
#include "pdf/output_graft.h"
#include "pdf/page_attributes.h"
#include "pdf/pdf_error.h"
#include "pdf/replace_file.h"

#include <string>

namespace tavrix::pdf {

namespace {

struct PlacedPage {
    pdf_obj* source;  // borrowed from the source's page tree
    int num;          // the output's page object
};

// Builds the output page num from its source page and adds it to the page tree.
void add_page(OutputGraft& graft, const PlacedPage& page, const PageAnnotations& annotations) {
    fz_context* ctx = graft.ctx();
    pdf_document* output = graft.output();
    ObjHandle dict(ctx, guard(ctx, [&] { return pdf_new_dict(ctx, output, 8); }));
    pdf_obj* d = dict.get();
    guard(ctx, [&] { pdf_dict_put(ctx, d, PDF_NAME(Type), PDF_NAME(Page)); });
    copy_page_attributes(graft, page.source, d);
    ObjHandle annots = annotations.annots(graft);
    pdf_obj* a = annots.get();
    if (a) guard(ctx, [&] { pdf_dict_put(ctx, d, PDF_NAME(Annots), a); });
    const int num = page.num;
    // pdf_update_object fills the number reserved by pdf_create_object in the constructor; the
    // page tree then gets a reference appended at the end (-1), so output pages follow the order
    // of placed.
    guard(ctx, [&] { pdf_update_object(ctx, output, num, d); });
    ObjHandle ref = graft.reference(num);
    pdf_obj* r = ref.get();
    guard(ctx, [&] { pdf_insert_page(ctx, output, -1, r); });
}

}  // namespace

OutputDocument::OutputDocument(const Document& source, const std::vector<int>& pages) : ctx_(source.ctx()) {
    fz_context* ctx = ctx_;
    fz_document* src_doc = source.get();
    pdf_document* src = guard(ctx, [&] { return pdf_document_from_fz_document(ctx, src_doc); });
    // pdf_document_from_fz_document gives null for a source that is not a PDF, which becomes a
    // PdfError here.
    if (!src) throw PdfError(FZ_ERROR_GENERIC, "not a PDF document");
    doc_ = {ctx, guard(ctx, [&] { return pdf_create_document(ctx); })};
    pdf_document* out = doc_.get();

    OutputGraft graft(ctx, src, out);
    // Every page and annotation gets its output number first, so that a
    // link or a reference between annotations can name a later one.
    std::vector<PlacedPage> placed;
    // An index given twice makes two output pages, but place_page's maps keep their first entry,
    // so links to that source page lead to the first copy.
    for (int index : pages) {
        pdf_obj* page = guard(ctx, [&] { return pdf_lookup_page_obj(ctx, src, index); });
        const int num = guard(ctx, [&] { return pdf_create_object(ctx, out); });
        graft.place_page(index, page, num);
        placed.push_back({page, num});
    }
    std::vector<PageAnnotations> annotations;
    std::vector<pdf_obj*> widgets;
    for (const PlacedPage& page : placed) {
        annotations.emplace_back(graft, page.source, page.num);
        widgets.insert(widgets.end(), annotations.back().widgets().begin(), annotations.back().widgets().end());
    }
    // Widgets of every page are collected before this single call, so fields are registered before
    // any page is built or any copy is made.
    register_fields(graft, widgets);

    for (size_t i = 0; i < placed.size(); ++i) add_page(graft, placed[i], annotations[i]);
    copy_form(graft);
    copy_catalog_entries(graft);
    // Must come last: it fills every object adopted by the copies above, including those adopted
    // while filling others.
    graft.finish();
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
        // MuPDF takes a narrow path, so the UTF-8 bytes of the temporary name are copied char by
        // char into a std::string.
        const std::u8string name8 = temporary.u8string();
        const std::string name(name8.begin(), name8.end());
        const char* file = name.c_str();
        guard(ctx, [&] { pdf_save_document(ctx, doc, file, &pdf_default_write_options); });
    });
}

void write_pages(const Document& source, const std::vector<int>& pages, const std::filesystem::path& target) {
    OutputDocument(source, pages).save(target);
}

}  // namespace tavrix::pdf
