/*
 * Copies a fixed list of page entries through the graft, looking the four that the page tree may
 * supply up with inheritance and the rest on the page alone.
 */
#include "pdf/page_attributes.h"

#include "pdf/context.h"

namespace tavrix::pdf {

namespace {

struct Attribute {
    pdf_obj* key;
    bool inherited;
};

}  // namespace

void copy_page_attributes(OutputGraft& graft, pdf_obj* source_page, pdf_obj* output_page) {
    static const Attribute attributes[] = {
        {PDF_NAME(Contents), false}, {PDF_NAME(Resources), true}, {PDF_NAME(MediaBox), true},
        {PDF_NAME(CropBox), true},   {PDF_NAME(Rotate), true},    {PDF_NAME(UserUnit), false},
        {PDF_NAME(Group), false},    {PDF_NAME(BleedBox), false}, {PDF_NAME(TrimBox), false},
        {PDF_NAME(ArtBox), false},
    };
    fz_context* ctx = graft.ctx();
    for (const Attribute& attribute : attributes) {
        pdf_obj* key = attribute.key;
        const bool inherited = attribute.inherited;
        pdf_obj* value = guard(ctx, [&] {
            return inherited ? pdf_dict_get_inheritable(ctx, source_page, key) : pdf_dict_get(ctx, source_page, key);
        });
        ObjHandle copy = graft.copy(value);
        pdf_obj* c = copy.get();
        // A missing entry reads as null, which copy returns as null; any entry whose copy is left
        // out is simply not written.
        if (c) guard(ctx, [&] { pdf_dict_put(ctx, output_page, key, c); });
    }
}

}  // namespace tavrix::pdf
