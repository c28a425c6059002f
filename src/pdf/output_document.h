#pragma once
// A new PDF made of pages copied from one source document.
//
// Every page goes through one graft map, so an object that several copied
// pages share (a font, an image) is stored once in the output.

#include "pdf/document.h"

#include <filesystem>
#include <vector>

struct pdf_document;
struct pdf_graft_map;

namespace tavrix::pdf {

namespace detail {
void drop_pdf_document(fz_context* ctx, pdf_document* doc);
void drop_graft_map(fz_context* ctx, pdf_graft_map* map);
}  // namespace detail

class OutputDocument {
public:
    // Throws PdfError when source is not a PDF document.
    explicit OutputDocument(const Document& source);

    // Appends page index of the source (0-based) with its content,
    // resources and annotations.
    void append_page(int index);
    int page_count() const;
    // Saves with the default write options; target gets the whole file or
    // keeps what it held (see replace_file).
    void save(const std::filesystem::path& target) const;

private:
    fz_context* ctx_;
    pdf_document* source_;  // owned by the source Document
    Handle<pdf_document, detail::drop_pdf_document> doc_;
    Handle<pdf_graft_map, detail::drop_graft_map> map_;
};

// Writes the given source pages, in the given order, to a new PDF at target.
void write_pages(const Document& source, const std::vector<int>& pages, const std::filesystem::path& target);

}  // namespace tavrix::pdf
