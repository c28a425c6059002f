#pragma once
// The entries of a page object that its copy carries.
//
// A copied page must be drawn as its source is, so it carries what MuPDF's
// drawing reads, read the way MuPDF reads it: /Resources, /MediaBox,
// /CropBox and /Rotate, from the page or the page tree above it; /Contents,
// /Group and /UserUnit from the page itself only (a /UserUnit of the page
// tree, which MuPDF ignores, would scale the copy). The other boxes come
// from the page itself, as the format defines them. Annotations are handled
// apart (annotation_copy.h).

#include "pdf/output_graft.h"

namespace tavrix::pdf {

// Copies the attributes of the source page object into the output page
// dictionary. Throws PdfError.
void copy_page_attributes(OutputGraft& graft, pdf_obj* source_page, pdf_obj* output_page);

}  // namespace tavrix::pdf
