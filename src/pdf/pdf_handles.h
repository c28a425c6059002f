#pragma once
// Owning handles for the objects of MuPDF's PDF layer.

#include "pdf/handles.h"

#include <mupdf/pdf.h>

namespace tavrix::pdf {

namespace detail {
inline void drop_pdf_page(fz_context* ctx, pdf_page* page) { fz_drop_page(ctx, &page->super); }
}  // namespace detail

using ObjHandle = Handle<pdf_obj, pdf_drop_obj>;
using PdfDocumentHandle = Handle<pdf_document, pdf_drop_document>;
using PdfPageHandle = Handle<pdf_page, detail::drop_pdf_page>;

}  // namespace tavrix::pdf
