#include "pdf/object_roles.h"

#include "pdf/context.h"

#include <cstring>
#include <initializer_list>

namespace tavrix::pdf {

namespace {

bool is_document_structure(const char* type) {
    for (const char* name : {"Pages", "Catalog", "StructTreeRoot", "StructElem", "Outlines", "MCR", "OBJR"}) {
        if (std::strcmp(type, name) == 0) return true;
    }
    return false;
}

}  // namespace

ObjectRole role_of(fz_context* ctx, pdf_obj* object) {
    const char* type = "";
    bool annotation = false;
    guard(ctx, [&] {
        if (!pdf_is_dict(ctx, object)) return;
        type = pdf_dict_get_name(ctx, object, PDF_NAME(Type));
        // Annotations often go without /Type; a known subtype beside a
        // /Rect marks them (form XObjects, images and fonts have no /Rect).
        const char* subtype = pdf_dict_get_name(ctx, object, PDF_NAME(Subtype));
        annotation = std::strcmp(type, "Annot") == 0 ||
                     (*subtype && pdf_dict_get(ctx, object, PDF_NAME(Rect)) &&
                      pdf_annot_type_from_string(ctx, subtype) != PDF_ANNOT_UNKNOWN);
    });
    if (std::strcmp(type, "Page") == 0) return ObjectRole::Page;
    if (is_document_structure(type)) return ObjectRole::DocumentStructure;
    if (annotation) return ObjectRole::Annotation;
    return ObjectRole::Content;
}

}  // namespace tavrix::pdf
