#pragma once
// Owning handles for the objects of MuPDF's PDF layer.

#include "pdf/handles.h"

#include <mupdf/pdf.h>

namespace tavrix::pdf {

using ObjHandle = Handle<pdf_obj, pdf_drop_obj>;

}  // namespace tavrix::pdf
