#include "pdf/link_targets.h"

#include "pdf/context.h"

namespace tavrix::pdf {

pdf_obj* explicit_destination(fz_context* ctx, pdf_document* doc, pdf_obj* dest) {
    return guard(ctx, [&] {
        // Named destinations may name each other: MuPDF gives up after ten
        // steps.
        pdf_obj* d = dest;
        for (int depth = 0; d && depth <= 10; ++depth) {
            if (pdf_is_array(ctx, d)) return pdf_resolve_indirect(ctx, d);
            if (pdf_is_name(ctx, d) || pdf_is_string(ctx, d))
                d = pdf_lookup_dest(ctx, doc, d);
            else if (pdf_is_dict(ctx, d))
                d = pdf_dict_get(ctx, d, PDF_NAME(D));
            else
                d = nullptr;
        }
        return static_cast<pdf_obj*>(nullptr);
    });
}

pdf_obj* internal_link_destination(fz_context* ctx, pdf_obj* link) {
    return guard(ctx, [&] {
        pdf_obj* dest = pdf_dict_get(ctx, link, PDF_NAME(Dest));
        if (dest) return dest;
        pdf_obj* action = pdf_dict_get(ctx, link, PDF_NAME(A));
        if (!action) action = pdf_dict_geta(ctx, pdf_dict_get(ctx, link, PDF_NAME(AA)), PDF_NAME(U), PDF_NAME(D));
        if (!pdf_name_eq(ctx, pdf_dict_get(ctx, action, PDF_NAME(S)), PDF_NAME(GoTo))) return static_cast<pdf_obj*>(nullptr);
        // A GoTo without /D leads nowhere; PDF_NULL tells it from a link
        // that leads outside the document.
        pdf_obj* d = pdf_dict_get(ctx, action, PDF_NAME(D));
        return d ? d : PDF_NULL;
    });
}

}  // namespace tavrix::pdf
