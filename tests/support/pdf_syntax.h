#pragma once
// PDF objects that fixtures write out in PDF syntax.

#include "pdf/pdf_handles.h"

#include <string>

namespace tavrix::test {

// The object that syntax writes ("<< /Type /Font ... >>", "[1 0 R]"), made
// for doc, where "N 0 R" names object N of doc.
pdf::ObjHandle parse_pdf_object(fz_context* ctx, pdf_document* doc, const std::string& syntax);

}  // namespace tavrix::test
