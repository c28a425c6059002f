#pragma once
// PDF fixtures made with MuPDF at run time: pages with hand-written content
// streams over a fixed set of resources, kept in memory or written to disk.

#include "pdf/document.h"

#include <string>
#include <vector>

namespace tavrix::test {

// Resources every fixture page may use in its content:
//   /F1 Helvetica, /F2 a font whose embedded program is garbage, /T3 a Type 3
//   font whose "a" is a mask glyph (a full square) and whose "b" is a
//   coloured glyph (a red square);
//   /Spot a Separation colour space whose full tint is red (C0 M1 Y1 K0);
//   /CyanGrey a Separation colour space for the Cyan colorant whose
//   alternate is black (DeviceGray 1 - tint);
//   /Pal an Indexed palette over DeviceRGB: 0 black, 1 red;
//   /Duo a DeviceN colour space of cyan and magenta;
//   /Clear an ExtGState with fill and stroke opacity 0;
//   /Photo a 16 x 16 RGB image of saturated colours; /GrayPhoto a grey one;
//   /CorruptJpeg an 8 x 8 grey JPEG with stray bytes that libjpeg warns about;
//   /IndexedPhoto a 16 x 16 one-component image over an RGB palette;
//   /Half an ExtGState with fill opacity 0.5; /Diff one with the Difference
//   blend mode.
struct PageSpec {
    std::string content;
    fz_rect mediabox{0, 0, 200, 200};
    bool red_square_annotation = false;  // a Square annotation, red border and fill, at 50 50 150 150
    std::string group = {};              // the page's transparency group dictionary, when not empty
};

struct PdfOptions {
    std::string user_password;   // encrypts with AES-256 when not empty
    std::string owner_password;  // encrypts with AES-256 when not empty ("owner" when only a user password is set)
};

// The bytes of a PDF with the given pages.
std::vector<unsigned char> make_pdf(const std::vector<PageSpec>& pages, const PdfOptions& options = {});
// As make_pdf, with the document information's Author set to author.
std::vector<unsigned char> make_pdf_by(const std::string& author, const std::vector<PageSpec>& pages,
                                       const PdfOptions& options = {});
// One page with the given content on a 200 x 200 point page.
std::vector<unsigned char> make_pdf(const std::string& content);

pdf::Document open_pdf(const std::vector<unsigned char>& bytes);

// Runs check on the page of a one-page fixture with the given content.
template <class Check>
auto on_fixture_page(const std::string& content, Check&& check) {
    const pdf::Document doc = open_pdf(make_pdf(content));
    const pdf::Page page = doc.load_page(0);
    return check(page);
}
void write_file(const std::string& path, const std::vector<unsigned char>& bytes);

// Named fixture documents that tests, the fuzzer's seed corpus and the
// benchmark share.
struct NamedFixture {
    std::string name;
    std::vector<unsigned char> bytes;
};
std::vector<NamedFixture> standard_fixtures();

}  // namespace tavrix::test
