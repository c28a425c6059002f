#pragma once
// The form fields of the widgets an output takes along.
//
// A widget draws only with its field's /FT and /T, and a user reads and
// fills it through the form: the fields above each copied widget come along,
// their /Kids limited to what was copied, and the output's /AcroForm lists
// the copied fields with the source's /DR, /DA, /NeedAppearances and /Q. A
// field whose widgets are spread over several outputs is complete in each
// with the widgets it has there.

#include "pdf/output_graft.h"

#include <vector>

namespace tavrix::pdf {

// Registers with graft the fields of the source's form: those above the
// given widgets (resolved source objects) are copied, every other one is
// left out. Call before the first copy.
void register_fields(OutputGraft& graft, const std::vector<pdf_obj*>& widgets);

// Gives the output an /AcroForm when the source has one.
void copy_form(OutputGraft& graft);

}  // namespace tavrix::pdf
