#pragma once
// Where links and GoTo actions of a source document lead, read as MuPDF
// reads them when it follows a link.

#include <mupdf/pdf.h>

namespace tavrix::pdf {

// The explicit destination array that a destination (an array, a name or a
// string of the document's named destinations, or a dictionary with /D)
// resolves to; null when it resolves to none. Throws PdfError.
pdf_obj* explicit_destination(fz_context* ctx, pdf_document* doc, pdf_obj* dest);

// The destination inside the document that a link annotation leads to: its
// /Dest, else the /D of its GoTo action (/A, else the button actions /AA /U
// or /AA /D); null for a link that leads elsewhere (an address, another
// file, a program, a named action) or nowhere. Throws PdfError.
pdf_obj* internal_link_destination(fz_context* ctx, pdf_obj* link);

}  // namespace tavrix::pdf
