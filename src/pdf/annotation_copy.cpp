/*
 * Chooses and copies the annotations of one source page for the output page it becomes. The
 * constructor walks the page's /Annots and skips entries that are not dictionaries. It also skips
 * links whose internal destination the graft says leads outside the output. It adopts each
 * indirect entry under the page's number and records the widgets for the form. annots then turns
 * those records into the output page's array, by reference for adopted objects and by a graft copy
 * for direct ones.
 */
#include "pdf/annotation_copy.h"

#include "pdf/context.h"
#include "pdf/link_targets.h"

namespace tavrix::pdf {

PageAnnotations::PageAnnotations(OutputGraft& graft, pdf_obj* source_page, int page_num) : page_num_(page_num) {
    fz_context* ctx = graft.ctx();
    // MuPDF reads /Annots of the page itself, never inherited.
    pdf_obj* annots = guard(ctx, [&] { return pdf_dict_get(ctx, source_page, PDF_NAME(Annots)); });
    const int n = guard(ctx, [&] { return pdf_array_len(ctx, annots); });
    for (int i = 0; i < n; ++i) {
        pdf_obj* entry = guard(ctx, [&] { return pdf_array_get(ctx, annots, i); });
        pdf_obj* annot = guard(ctx, [&] { return pdf_resolve_indirect(ctx, entry); });
        bool is_link = false;
        bool is_widget = false;
        const bool is_dict = guard(ctx, [&] {
            pdf_obj* subtype = pdf_dict_get(ctx, annot, PDF_NAME(Subtype));
            is_link = pdf_name_eq(ctx, subtype, PDF_NAME(Link));
            is_widget = pdf_name_eq(ctx, subtype, PDF_NAME(Widget));
            return pdf_is_dict(ctx, annot) != 0;
        });
        if (!is_dict) continue;  // MuPDF passes over them too
        if (is_link) {
            pdf_obj* dest = internal_link_destination(ctx, annot);
            // A link with no internal destination is kept. A GoTo without /D gives PDF_NULL, which
            // is not null here, so it is still put to leads_into_output.
            if (dest && !graft.leads_into_output(dest)) continue;
        }
        // Indirect entries are adopted so that their copy is tied to page_num; a dictionary held
        // directly in /Annots gets 0 and is copied whole when annots runs.
        const int copy_num = pdf_is_indirect(ctx, entry) ? graft.adopt(entry, page_num) : 0;
        kept_.push_back({entry, copy_num});
        if (is_widget) widgets_.push_back(annot);
    }
}

ObjHandle PageAnnotations::annots(OutputGraft& graft) const {
    if (kept_.empty()) return {};
    fz_context* ctx = graft.ctx();
    pdf_document* output = graft.output();
    const int n = static_cast<int>(kept_.size());
    ObjHandle array(ctx, guard(ctx, [&] { return pdf_new_array(ctx, output, n); }));
    pdf_obj* a = array.get();
    ObjHandle page = graft.reference(page_num_);
    pdf_obj* p = page.get();
    for (const Kept& kept : kept_) {
        ObjHandle annot = kept.copy_num ? graft.reference(kept.copy_num) : graft.copy(kept.entry);
        pdf_obj* copy = annot.get();
        if (!copy) continue;
        pdf_obj* entry = kept.entry;
        guard(ctx, [&] {
            // Only a directly held annotation gets /P set here, and only when the source had one;
            // an adopted annotation keeps whatever the graft gave it.
            if (!kept.copy_num && pdf_dict_get(ctx, entry, PDF_NAME(P))) pdf_dict_put(ctx, copy, PDF_NAME(P), p);
            pdf_array_push(ctx, a, copy);
        });
    }
    return array;
}

}  // namespace tavrix::pdf
