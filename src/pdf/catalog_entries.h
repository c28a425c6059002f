#pragma once
// The entries of the source's catalog that the drawing of its pages reads:
// /OCProperties, which layers show (a layer hidden by default stays hidden:
// the configuration and the pages' content name the same layer objects,
// since both go through the output's graft map), and /Lang, by which MuPDF
// picks the fonts of appearances it makes for annotations that have none.

#include "pdf/output_graft.h"

namespace tavrix::pdf {

// Copies them into the output's catalog. Throws PdfError.
void copy_catalog_entries(OutputGraft& graft);

}  // namespace tavrix::pdf
