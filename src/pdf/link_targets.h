#pragma once
// Where links and GoTo actions of a source document lead, read as MuPDF
// reads them when it follows a link.

#include <mupdf/pdf.h>

#include <string>
#include <unordered_map>

namespace tavrix::pdf {

// Resolves destinations of one document. Named destinations are looked up
// in an index of the document's name tree, made on the first look-up: a
// document with thousands of links would otherwise search the tree (and,
// for a name it lacks, every leaf of it) once per link.
class Destinations {
public:
    Destinations(fz_context* ctx, pdf_document* doc) : ctx_(ctx), doc_(doc) {}

    // The explicit destination array that a destination (an array, a name
    // or a string of the named destinations, or a dictionary with /D)
    // resolves to; null when it resolves to none. Throws PdfError.
    pdf_obj* explicit_destination(pdf_obj* dest);

private:
    pdf_obj* named(pdf_obj* name);
    void index_name_tree(pdf_obj* tree);

    fz_context* ctx_;
    pdf_document* doc_;
    bool indexed_ = false;
    pdf_obj* old_style_ = nullptr;                    // the catalog's /Dests dictionary
    std::unordered_map<std::string, pdf_obj*> tree_;  // by the string that names them
};

// The destination inside the document that a link annotation leads to: its
// /Dest, else the /D of its GoTo action (/A, else the button actions /AA /U
// or /AA /D); null for a link that leads elsewhere (an address, another
// file, a program, a named action). A GoTo without /D gives PDF_NULL, which
// leads nowhere. Throws PdfError.
pdf_obj* internal_link_destination(fz_context* ctx, pdf_obj* link);

}  // namespace tavrix::pdf
