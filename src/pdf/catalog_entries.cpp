/*
 * Copies the source catalog's /OCProperties and /Lang into the output catalog through the graft,
 * so they name the same output objects as the copied pages.
 */
#include "pdf/catalog_entries.h"

#include "pdf/context.h"

namespace tavrix::pdf {

void copy_catalog_entries(OutputGraft& graft) {
    fz_context* ctx = graft.ctx();
    pdf_document* source = graft.source();
    pdf_document* output = graft.output();
    for (pdf_obj* key : {PDF_NAME(OCProperties), PDF_NAME(Lang)}) {
        pdf_obj* value = guard(ctx, [&] {
            return pdf_dict_get(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, source), PDF_NAME(Root)), key);
        });
        ObjHandle copy = graft.copy(value);
        pdf_obj* c = copy.get();
        // The key is written only when the copy is non-null, so an entry the source lacks stays
        // absent.
        if (c) {
            guard(ctx, [&] {
                pdf_dict_put(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, output), PDF_NAME(Root)), key, c);
            });
        }
    }
}

}  // namespace tavrix::pdf
