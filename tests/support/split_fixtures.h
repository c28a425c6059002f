#pragma once
// Documents whose pages hold what a copy of a page can lose: annotations of
// every kind MuPDF makes, form fields, links, a transparency group, a layer
// hidden by default, page attributes inherited from the page tree. Made with
// MuPDF at run time.

#include <vector>

namespace tavrix::test {

// Three pages: page 0 a square, a highlight, an ink drawing and a free text;
// page 1 a stamp, a text note with its popup and a reply to it, a line and a
// polygon; page 2 text only.
std::vector<unsigned char> annotation_kinds_pdf();

// Two pages and a form: field "person" holds the text field "name" ("Ada
// Lovelace"), with one widget on each page, and the check box "agree",
// ticked, on page 0. The form has /DR, /DA and /NeedAppearances.
std::vector<unsigned char> form_pdf();

// One page whose artwork blends in a CMYK transparency group, and one whose
// artwork blends without a group.
std::vector<unsigned char> transparency_group_pdf();

// Two pages drawing on a layer hidden by default and one shown; page 0 also
// has a square annotation on the hidden layer.
std::vector<unsigned char> hidden_layer_pdf();

// Three pages with links. Page 0 links to page 2 (by an explicit
// destination, a named destination and a GoTo action), to page 1 (by an
// explicit destination and by a GoTo action to a named destination), to an
// address and to another file; page 1 links to page 0; page 2 to page 0.
std::vector<unsigned char> links_pdf();

// Pages that inherit /Resources, /MediaBox, /CropBox and /Rotate from the
// page tree, under a page tree node with a /UserUnit (which MuPDF does not
// inherit); one page has a /UserUnit of its own.
std::vector<unsigned char> inherited_attributes_pdf();

// pages pages, each with an image of its own, a square, a text note with its
// popup, a reply to it, a link to the next page, a named link to the page
// before, and a widget of the one text field "shared" that has a widget on
// every page.
std::vector<unsigned char> many_annotated_pages_pdf(int pages);

}  // namespace tavrix::test
