#include "pdf/form_fields.h"

#include "pdf/context.h"

#include <unordered_set>

namespace tavrix::pdf {

namespace {

pdf_obj* source_form(fz_context* ctx, pdf_document* doc) {
    return guard(ctx, [&] {
        return pdf_dict_get(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Root)), PDF_NAME(AcroForm));
    });
}

pdf_obj* entry_of(fz_context* ctx, pdf_obj* dict, pdf_obj* key) {
    return guard(ctx, [&] { return pdf_dict_get(ctx, dict, key); });
}

// Fences every field below the given /Kids (or /Fields) array.
void fence_fields_below(OutputGraft& graft, pdf_obj* kids, std::unordered_set<int>& seen) {
    fz_context* ctx = graft.ctx();
    std::vector<pdf_obj*> open{kids};
    while (!open.empty()) {
        pdf_obj* array = open.back();
        open.pop_back();
        const int n = guard(ctx, [&] { return pdf_array_len(ctx, array); });
        for (int i = 0; i < n; ++i) {
            pdf_obj* kid = guard(ctx, [&] { return pdf_array_get(ctx, array, i); });
            const int num = pdf_to_num(ctx, kid);
            if (num <= 0 || !seen.insert(num).second) continue;
            graft.fence(num);
            open.push_back(entry_of(ctx, kid, PDF_NAME(Kids)));
        }
    }
}

}  // namespace

void register_fields(OutputGraft& graft, const std::vector<pdf_obj*>& widgets) {
    fz_context* ctx = graft.ctx();
    // Every field of the document is fenced, so that a copied field takes
    // along only the kids that are copied themselves: those of the form's
    // tree, and of trees that the form does not list but a widget leads to.
    std::unordered_set<int> fenced;
    pdf_obj* form = source_form(ctx, graft.source());
    if (form) fence_fields_below(graft, entry_of(ctx, form, PDF_NAME(Fields)), fenced);
    std::unordered_set<int> above;
    for (pdf_obj* widget : widgets) {
        pdf_obj* top = nullptr;
        for (pdf_obj* parent = entry_of(ctx, widget, PDF_NAME(Parent)); pdf_is_indirect(ctx, parent);
             parent = entry_of(ctx, parent, PDF_NAME(Parent))) {
            if (!above.insert(pdf_to_num(ctx, parent)).second) break;
            graft.adopt(parent);
            top = parent;
        }
        if (top && !fenced.count(pdf_to_num(ctx, top))) fence_fields_below(graft, entry_of(ctx, top, PDF_NAME(Kids)), fenced);
    }
}

void copy_form(OutputGraft& graft) {
    fz_context* ctx = graft.ctx();
    pdf_obj* form = source_form(ctx, graft.source());
    if (!form) return;
    pdf_document* output = graft.output();
    ObjHandle copy(ctx, guard(ctx, [&] { return pdf_new_dict(ctx, output, 5); }));
    pdf_obj* c = copy.get();
    // Fields that stay behind drop out of /Fields as the graft leaves them out.
    ObjHandle fields = graft.copy(entry_of(ctx, form, PDF_NAME(Fields)));
    pdf_obj* f = fields.get();
    guard(ctx, [&] {
        if (f)
            pdf_dict_put(ctx, c, PDF_NAME(Fields), f);
        else
            pdf_dict_put_array(ctx, c, PDF_NAME(Fields), 0);
    });
    for (const char* key : {"DR", "DA", "NeedAppearances", "Q"}) {
        pdf_obj* value = guard(ctx, [&] { return pdf_dict_gets(ctx, form, key); });
        ObjHandle value_copy = graft.copy(value);
        pdf_obj* v = value_copy.get();
        if (v) guard(ctx, [&] { pdf_dict_puts(ctx, c, key, v); });
    }
    guard(ctx, [&] {
        pdf_dict_put(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, output), PDF_NAME(Root)), PDF_NAME(AcroForm), c);
    });
}

}  // namespace tavrix::pdf
