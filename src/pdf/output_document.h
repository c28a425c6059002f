#pragma once
// A new PDF made of pages copied from one source document.
//
// Every page goes through one graft map, so an object that several copied
// pages share (a font, an image) is stored once in the output. A page comes
// with what MuPDF needs to draw it exactly as it draws the source page: its
// content, resources, boxes and transparency group, its annotations, the
// form fields of its widgets and the document's layer settings. Links lead
// to the new places of their pages, or go when their page is not in the
// output; nothing of a page that is not copied reaches the output.

#include "pdf/document.h"
#include "pdf/pdf_handles.h"

#include <filesystem>
#include <vector>

namespace tavrix::pdf {

class OutputDocument {
public:
    // Copies the given pages of source (0-based indices), in this order.
    // Links are fixed knowing every page, so the pages come all at once.
    // Throws PdfError when source is not a PDF document or a page cannot be
    // copied.
    OutputDocument(const Document& source, const std::vector<int>& pages);

    int page_count() const;
    // Saves with the default write options; target gets the whole file or
    // keeps what it held (see replace_file).
    void save(const std::filesystem::path& target) const;

private:
    fz_context* ctx_;
    PdfDocumentHandle doc_;
};

// Writes the given source pages, in the given order, to a new PDF at target.
void write_pages(const Document& source, const std::vector<int>& pages, const std::filesystem::path& target);

}  // namespace tavrix::pdf
