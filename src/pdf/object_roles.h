#pragma once
// What an object of a source document is to a copy of some of its pages.
//
// Most objects (fonts, images, forms, colour spaces) are content that copied
// pages may share as they are. Pages, the page tree, the catalog, the
// structure tree and annotations belong to the document or to one page: an
// object that points at one of them must not drag it, and so the rest of the
// document, into an output.

#include <mupdf/pdf.h>

namespace tavrix::pdf {

enum class ObjectRole {
    Content,
    Page,
    DocumentStructure,
    Annotation,
};

// The role of a resolved object. Throws PdfError.
ObjectRole role_of(fz_context* ctx, pdf_obj* object);

}  // namespace tavrix::pdf
