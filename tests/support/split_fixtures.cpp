/*
 * Builds test PDFs with MuPDF, each from a fresh document. Builder wraps one document. add parses
 * an object written in PDF syntax and stores it, as a stream when it has data. add_page appends
 * pages, set and annotate patch dictionaries already stored, create lets MuPDF make annotations on
 * a loaded page, and save writes the document to bytes. Objects name each other by number, so an
 * object must be added before another's syntax can refer to it. Links back to a parent, such as
 * /Kids or a reply's /IRT, are put in afterwards with set.
 */
#include "support/split_fixtures.h"

#include "pdf/pdf_handles.h"
#include "support/pdf_syntax.h"

#include <cstdint>
#include <string>

namespace tavrix::test {
namespace {

using pdf::guard;
using pdf::ObjHandle;

using pdf::PdfDocumentHandle;
using pdf::PdfPageHandle;
using AnnotHandle = pdf::Handle<pdf_annot, pdf_drop_annot>;

// ref(7) gives "7 0 R"; the generation is always 0, as in the pdf_new_indirect calls below.
std::string ref(int num) { return std::to_string(num) + " 0 R"; }

// Helvetica is one of the standard 14 PDF fonts, so no font file is embedded.
const char* const kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// A document put together from objects written in PDF syntax, where
// "N 0 R" names object N added before.
class Builder {
public:
    Builder() : ctx_(pdf::context()) {
        fz_context* ctx = ctx_;
        doc_ = PdfDocumentHandle(ctx, guard(ctx, [&] { return pdf_create_document(ctx); }));
    }

    fz_context* ctx() const { return ctx_; }
    pdf_document* doc() const { return doc_.get(); }

    // The syntax may use "N 0 R" for objects already in doc_.
    ObjHandle parse(const std::string& syntax) { return parse_pdf_object(ctx_, doc_.get(), syntax); }

    // Adds an object (a stream when data is not empty, stored as given);
    // returns its number.
    int add(const std::string& syntax, const std::string& data = {}) {
        fz_context* ctx = ctx_;
        pdf_document* doc = doc_.get();
        ObjHandle obj = parse(syntax);
        pdf_obj* o = obj.get();
        // Without data the parsed object is stored as a plain object; the returned reference
        // carries the new object number.
        if (data.empty()) {
            ObjHandle added(ctx, guard(ctx, [&] { return pdf_add_object(ctx, doc, o); }));
            return pdf_to_num(ctx, added.get());
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        const size_t size = data.size();
        pdf::BufferHandle buffer(ctx, guard(ctx, [&] { return fz_new_buffer_from_copied_data(ctx, bytes, size); }));
        fz_buffer* b = buffer.get();
        // The final 0 tells MuPDF the bytes are not already compressed, so content and raw image
        // samples are given in clear, with no /Filter in the syntax.
        ObjHandle stream(ctx, guard(ctx, [&] { return pdf_add_stream(ctx, doc, b, o, 0); }));
        return pdf_to_num(ctx, stream.get());
    }

    // Appends a page object (its dictionary written out) to the page tree;
    // returns its number.
    int add_page(const std::string& dict) {
        fz_context* ctx = ctx_;
        pdf_document* doc = doc_.get();
        // The page dictionary is stored first, then inserted into the page tree by reference; -1
        // puts it after the last page.
        const int num = add(dict);
        guard(ctx, [&] {
            pdf_obj* page = pdf_new_indirect(ctx, doc, num, 0);
            // fz_always drops the temporary reference whether or not the insert throws; fz_rethrow
            // passes the error on to guard.
            fz_try(ctx) pdf_insert_page(ctx, doc, -1, page);
            fz_always(ctx) pdf_drop_obj(ctx, page);
            fz_catch(ctx) fz_rethrow(ctx);
        });
        return num;
    }

    // A 200 x 200 page with the given content, using resources (an object
    // number).
    int add_page(const std::string& content, int resources, const std::string& more = {}) {
        // The content becomes a stream with an empty dictionary; more is spliced into the page
        // dictionary as extra keys, such as the /Group in transparency_group_pdf.
        const int contents = add("<< >>", content);
        return add_page("<< /Type /Page /MediaBox [0 0 200 200] /Resources " + ref(resources) + " /Contents " +
                        ref(contents) + " " + more + " >>");
    }

    // Sets key of object num (a dictionary) to a value in PDF syntax.
    void set(int num, const char* key, const std::string& value) {
        fz_context* ctx = ctx_;
        pdf_document* doc = doc_.get();
        // Inside an array, "N 0 R" reads as a reference, not as a number.
        ObjHandle v = parse("[" + value + "]");
        pdf_obj* array = v.get();
        guard(ctx, [&] {
            // Element 0 is the parsed value, borrowed from the array; pdf_dict_puts keeps its own
            // reference, so dropping the array handle afterwards leaves the value in the
            // dictionary.
            pdf_obj* val = pdf_array_get(ctx, array, 0);
            // pdf_load_object returns a new reference, which fz_always drops even if the put
            // throws.
            pdf_obj* obj = pdf_load_object(ctx, doc, num);
            fz_try(ctx) pdf_dict_puts(ctx, obj, key, val);
            fz_always(ctx) pdf_drop_obj(ctx, obj);
            fz_catch(ctx) fz_rethrow(ctx);
        });
    }

    void set_catalog(const char* key, const std::string& value) { set(catalog(), key, value); }

    int catalog() const {
        fz_context* ctx = ctx_;
        pdf_document* doc = doc_.get();
        // The catalog is found each time through the trailer's /Root.
        return guard(ctx, [&] { return pdf_to_num(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Root))); });
    }

    // Adds an annotation written out, and lists it in /Annots of page_num.
    int annotate(int page_num, const std::string& dict) {
        fz_context* ctx = ctx_;
        pdf_document* doc = doc_.get();
        const int num = add(dict);
        guard(ctx, [&] {
            pdf_obj* page = pdf_load_object(ctx, doc, page_num);
            fz_try(ctx) {
                pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
                // A page without /Annots gets a new array; push_drop hands the new reference to
                // the array.
                if (!annots) annots = pdf_dict_put_array(ctx, page, PDF_NAME(Annots), 1);
                pdf_array_push_drop(ctx, annots, pdf_new_indirect(ctx, doc, num, 0));
            }
            fz_always(ctx) pdf_drop_obj(ctx, page);
            fz_catch(ctx) fz_rethrow(ctx);
        });
        return num;
    }

    // Makes an annotation of the given type on page index with MuPDF, set up
    // by setup(ctx, annot) (MuPDF calls only); returns its object number.
    template <class Setup>
    int create(int index, enum pdf_annot_type type, Setup setup) {
        fz_context* ctx = ctx_;
        pdf_document* doc = doc_.get();
        // index is a position in the page tree (0 for the first page), not an object number as
        // page_num is in annotate.
        PdfPageHandle page(ctx, guard(ctx, [&] { return pdf_load_page(ctx, doc, index); }));
        pdf_page* p = page.get();
        AnnotHandle annot(ctx, guard(ctx, [&] { return pdf_create_annot(ctx, p, type); }));
        pdf_annot* a = annot.get();
        guard(ctx, [&] {
            // pdf_update_annot runs after setup, so the appearance MuPDF builds reflects what
            // setup set; an error in either goes through the same guard.
            setup(ctx, a);
            pdf_update_annot(ctx, a);
        });
        // The number is read while the annotation handle is alive; the object stays in the
        // document after the page and annotation handles drop.
        return pdf_to_num(ctx, pdf_annot_obj(ctx, a));
    }

    std::vector<unsigned char> save() {
        fz_context* ctx = ctx_;
        pdf_document* doc = doc_.get();
        // 4096 is only the starting capacity; the buffer grows as the writer writes.
        pdf::BufferHandle buf(ctx, guard(ctx, [&] { return fz_new_buffer(ctx, 4096); }));
        fz_buffer* b = buf.get();
        pdf::OutputHandle out(ctx, guard(ctx, [&] { return fz_new_output_with_buffer(ctx, b); }));
        fz_output* o = out.get();
        guard(ctx, [&] {
            pdf_write_document(ctx, doc, o, &pdf_default_write_options);
            // Closing flushes what the output still holds into b before the storage is read below.
            fz_close_output(ctx, o);
        });
        unsigned char* data = nullptr;
        const size_t size = fz_buffer_storage(ctx, b, &data);
        // The bytes are copied out because data points into b, which buf frees when save returns.
        return std::vector<unsigned char>(data, data + size);
    }

private:
    fz_context* ctx_;
    PdfDocumentHandle doc_;
};

// label(0) draws "P1" in 14-point /F1 at (10, 180), so page numbers on the page start at 1 while
// indices start at 0.
std::string label(int page) { return "BT /F1 14 Tf 0 g 10 180 Td (P" + std::to_string(page + 1) + ") Tj ET "; }

// Adds the font, then a resources dictionary naming it /F1; returns the resources' number.
int text_resources(Builder& b) { return b.add("<< /Font << /F1 " + ref(b.add(kHelvetica)) + " >> >>"); }

// A form XObject for an appearance, bbox w x h.
int appearance(Builder& b, float w, float h, const std::string& content, int resources) {
    // std::to_string(160.f) gives "160.000000", which PDF reads as a real, so the BBox is [0 0 160
    // 25] for w 160 and h 25.
    return b.add("<< /Type /XObject /Subtype /Form /BBox [0 0 " + std::to_string(w) + " " + std::to_string(h) +
                     "] /Resources " + ref(resources) + " >>",
                 content);
}

}  // namespace

std::vector<unsigned char> annotation_kinds_pdf() {
    Builder b;
    const int res = text_resources(b);
    // Each page gets its label and a blue 60 x 30 rectangle at (20, 120).
    for (int i = 0; i < 3; ++i) b.add_page(label(i) + "0 0 1 rg 20 120 60 30 re f", res);
    const float red[3] = {1, 0, 0};
    const float yellow[3] = {1, 1, 0};
    const float blue[3] = {0, 0, 1};
    const float green[3] = {0, 0.6f, 0};
    b.create(0, PDF_ANNOT_SQUARE, [&](fz_context* ctx, pdf_annot* a) {
        pdf_set_annot_rect(ctx, a, fz_make_rect(10, 10, 90, 60));
        pdf_set_annot_color(ctx, a, 3, red);
        pdf_set_annot_interior_color(ctx, a, 3, yellow);
        pdf_set_annot_border(ctx, a, 3);
    });
    b.create(0, PDF_ANNOT_HIGHLIGHT, [&](fz_context* ctx, pdf_annot* a) {
        pdf_set_annot_color(ctx, a, 3, yellow);
        pdf_add_annot_quad_point(ctx, a, fz_quad_from_rect(fz_make_rect(5, 175, 60, 195)));
    });
    b.create(0, PDF_ANNOT_INK, [&](fz_context* ctx, pdf_annot* a) {
        fz_point stroke[4] = {{100, 20}, {130, 60}, {160, 25}, {190, 70}};
        pdf_set_annot_color(ctx, a, 3, blue);
        pdf_set_annot_border(ctx, a, 4);
        pdf_add_annot_ink_list(ctx, a, 4, stroke);
    });
    b.create(0, PDF_ANNOT_FREE_TEXT, [&](fz_context* ctx, pdf_annot* a) {
        pdf_set_annot_rect(ctx, a, fz_make_rect(100, 100, 195, 140));
        pdf_set_annot_contents(ctx, a, "Free text");
        pdf_set_annot_default_appearance(ctx, a, "Helv", 12, 3, red);
    });
    b.create(1, PDF_ANNOT_STAMP, [&](fz_context* ctx, pdf_annot* a) {
        pdf_set_annot_rect(ctx, a, fz_make_rect(10, 130, 190, 170));
        pdf_set_annot_icon_name(ctx, a, "Approved");
    });
    const int note = b.create(1, PDF_ANNOT_TEXT, [&](fz_context* ctx, pdf_annot* a) {
        pdf_set_annot_rect(ctx, a, fz_make_rect(20, 20, 40, 40));
        pdf_set_annot_contents(ctx, a, "A note");
        pdf_set_annot_color(ctx, a, 3, yellow);
        pdf_set_annot_popup(ctx, a, fz_make_rect(60, 20, 180, 90));
        pdf_set_annot_is_open(ctx, a, 1);
    });
    const int reply = b.create(1, PDF_ANNOT_TEXT, [&](fz_context* ctx, pdf_annot* a) {
        pdf_set_annot_rect(ctx, a, fz_make_rect(40, 40, 60, 60));
        pdf_set_annot_contents(ctx, a, "A reply");
        pdf_set_annot_color(ctx, a, 3, green);
    });
    // /IRT is set only after the reply exists, since the reply's syntax cannot name the note
    // before the note has a number.
    b.set(reply, "IRT", ref(note));
    b.create(1, PDF_ANNOT_LINE, [&](fz_context* ctx, pdf_annot* a) {
        pdf_set_annot_line(ctx, a, fz_make_point(10, 100), fz_make_point(190, 110));
        pdf_set_annot_color(ctx, a, 3, green);
        pdf_set_annot_border(ctx, a, 3);
    });
    b.create(1, PDF_ANNOT_POLYGON, [&](fz_context* ctx, pdf_annot* a) {
        pdf_set_annot_color(ctx, a, 3, red);
        pdf_set_annot_interior_color(ctx, a, 3, blue);
        pdf_add_annot_vertex(ctx, a, fz_make_point(120, 10));
        pdf_add_annot_vertex(ctx, a, fz_make_point(190, 30));
        pdf_add_annot_vertex(ctx, a, fz_make_point(150, 80));
    });
    return b.save();
}

std::vector<unsigned char> form_pdf() {
    Builder b;
    const int helv = b.add(kHelvetica);
    const int res = b.add("<< /Font << /F1 " + ref(helv) + " >> >>");
    // page0 and page1 are object numbers, used for /P and as annotate targets.
    const int page0 = b.add_page(label(0), res);
    const int page1 = b.add_page(label(1), res);
    const int text_ap_res = b.add("<< /Font << /Helv " + ref(helv) + " >> >>");
    const std::string text = "/Tx BMC q BT /Helv 12 Tf 0 0 1 rg 2 7 Td (Ada Lovelace) Tj ET Q EMC";
    const int person = b.add("<< /T (person) >>");
    // name's /Kids are set further down, once both widgets have numbers.
    const int name = b.add("<< /FT /Tx /T (name) /V (Ada Lovelace) /DA (/Helv 12 Tf 0 0 1 rg) /Parent " + ref(person) + " >>");
    // Each widget gets a form of its own for its /N appearance, drawing the same text.
    const int widget0 = b.annotate(page0, "<< /Type /Annot /Subtype /Widget /F 4 /Rect [20 140 180 165] /P " + ref(page0) +
                                              " /Parent " + ref(name) + " /AP << /N " +
                                              ref(appearance(b, 160, 25, text, text_ap_res)) + " >> >>");
    const int widget1 = b.annotate(page1, "<< /Type /Annot /Subtype /Widget /F 4 /Rect [20 60 180 85] /P " + ref(page1) +
                                              " /Parent " + ref(name) + " /AP << /N " +
                                              ref(appearance(b, 160, 25, text, text_ap_res)) + " >> >>");
    b.set(name, "Kids", "[" + ref(widget0) + " " + ref(widget1) + "]");
    const int empty = b.add("<< >>");
    // Both states are 20 x 20 with a frame; "on" also fills a green square inside it.
    const int on = appearance(b, 20, 20, "0 0.5 0 rg 3 3 14 14 re f 0 G 1 1 18 18 re S", empty);
    const int off = appearance(b, 20, 20, "0 G 1 1 18 18 re S", empty);
    // agree is a field and its widget in one dictionary; /V and /AS /Yes select the "on" form
    // under /Yes.
    const int agree = b.annotate(page0, "<< /Type /Annot /Subtype /Widget /FT /Btn /T (agree) /V /Yes /AS /Yes /F 4 "
                                        "/Rect [20 100 40 120] /P " + ref(page0) + " /Parent " + ref(person) +
                                            " /AP << /N << /Yes " + ref(on) + " /Off " + ref(off) + " >> >> >>");
    // Closes the links back from person to both its children, name and agree.
    b.set(person, "Kids", "[" + ref(name) + " " + ref(agree) + "]");
    // /Q 1 centres text; /NeedAppearances true asks a viewer to remake field appearances.
    b.set_catalog("AcroForm", "<< /Fields [" + ref(person) + "] /DR << /Font << /Helv " + ref(helv) +
                                  " >> >> /DA (/Helv 0 Tf 0 g) /NeedAppearances true /Q 1 >>");
    return b.save();
}

std::vector<unsigned char> transparency_group_pdf() {
    Builder b;
    // /Diff blends with Difference; /Mul blends with Multiply at fill opacity 0.7.
    const int res = b.add("<< /Font << /F1 " + ref(b.add(kHelvetica)) +
                          " >> /ExtGState << /Diff << /BM /Difference >> /Mul << /BM /Multiply /ca 0.7 >> >> >>");
    // Page 0 paints with CMYK colours (k) inside a group whose blending space is DeviceCMYK.
    b.add_page(label(0) + "0 0 0 0.3 k 0 0 200 200 re f /Diff gs 0.6 0.2 0.1 1 k 20 20 160 160 re f "
                          "/Mul gs 1 0 0 rg 40 40 80 80 re f",
               res, "/Group << /Type /Group /S /Transparency /CS /DeviceCMYK >>");
    // Page 1 overlaps a red square with a blue one painted under /Mul, in a group whose blending
    // space is DeviceGray.
    b.add_page(label(1) + "1 0 0 rg 20 20 100 100 re f /Mul gs 0 0 1 rg 60 60 100 100 re f", res,
               "/Group << /Type /Group /S /Transparency /CS /DeviceGray >>");
    return b.save();
}

std::vector<unsigned char> hidden_layer_pdf() {
    Builder b;
    const int hidden = b.add("<< /Type /OCG /Name (Hidden) >>");
    const int shown = b.add("<< /Type /OCG /Name (Shown) >>");
    // /L1 and /L2 name the two layers for the /OC markers in the content.
    const int res = b.add("<< /Font << /F1 " + ref(b.add(kHelvetica)) + " >> /Properties << /L1 " + ref(hidden) +
                          " /L2 " + ref(shown) + " >> >>");
    // The red rectangle is marked as layer L1 (hidden) and the blue one as L2 (shown).
    const std::string layers = "/OC /L1 BDC 1 0 0 rg 20 20 160 60 re f EMC /OC /L2 BDC 0 0 1 rg 20 100 160 40 re f EMC";
    const int page0 = b.add_page(label(0) + layers, res);
    const int page1 = b.add_page(label(1) + layers, res);
    // Listing hidden under /D /OFF turns it off by default; /Order lists both layers for a
    // viewer's layer panel.
    b.set_catalog("OCProperties", "<< /OCGs [" + ref(hidden) + " " + ref(shown) + "] /D << /OFF [" + ref(hidden) +
                                      "] /Order [" + ref(hidden) + " " + ref(shown) + "] >> >>");
    const int empty = b.add("<< >>");
    // The square on page 0 is tied to the hidden layer through /OC, and the one on page 1 to the
    // shown layer.
    b.annotate(page0, "<< /Type /Annot /Subtype /Square /F 4 /Rect [100 150 190 190] /C [0 1 0] /OC " + ref(hidden) +
                          " /AP << /N " + ref(appearance(b, 90, 40, "0 1 0 rg 0 0 90 40 re f", empty)) + " >> >>");
    b.annotate(page1, "<< /Type /Annot /Subtype /Square /F 4 /Rect [100 150 190 190] /C [0 1 0] /OC " + ref(shown) +
                          " /AP << /N " + ref(appearance(b, 90, 40, "0 1 0 rg 0 0 90 40 re f", empty)) + " >> >>");
    return b.save();
}

std::vector<unsigned char> links_pdf() {
    Builder b;
    const int res = text_resources(b);
    int pages[3];
    for (int i = 0; i < 3; ++i) pages[i] = b.add_page(label(i), res);
    // A name tree with two names: chapter2 shows page 1 fitted, chapter3 shows page 2 at y 150.
    b.set_catalog("Names", "<< /Dests << /Names [(chapter2) [" + ref(pages[1]) + " /Fit] (chapter3) [" + ref(pages[2]) +
                               " /XYZ 0 150 0]] >> >>");
    auto link = [&](int page, int slot, const std::string& target) {
        // Slot n covers y from 10 + 20n to 25 + 20n, so slot 3 is [10 70 150 85]; /Border [0 0 0]
        // draws no border.
        const std::string y = std::to_string(10 + slot * 20);
        b.annotate(page, "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [10 " + y + " 150 " +
                             std::to_string(10 + slot * 20 + 15) + "] /P " + ref(page) + " " + target + " >>");
    };
    // Slots 0 to 6 on page 0 cover each kind of target, one per slot.
    link(pages[0], 0, "/Dest [" + ref(pages[2]) + " /XYZ 0 100 0]");
    link(pages[0], 1, "/Dest [" + ref(pages[1]) + " /Fit]");
    link(pages[0], 2, "/Dest (chapter3)");
    link(pages[0], 3, "/A << /S /GoTo /D (chapter2) >>");
    link(pages[0], 4, "/A << /S /GoTo /D [" + ref(pages[2]) + " /FitH 120] >>");
    link(pages[0], 5, "/A << /S /URI /URI (https://example.com/) >>");
    // In a GoToR destination the page is an index in the other file (0), not a reference.
    link(pages[0], 6, "/A << /S /GoToR /F (other.pdf) /D [0 /Fit] >>");
    link(pages[1], 0, "/Dest [" + ref(pages[0]) + " /Fit]");
    link(pages[2], 0, "/A << /S /GoTo /D [" + ref(pages[0]) + " /Fit] >>");
    return b.save();
}

std::vector<unsigned char> inherited_attributes_pdf() {
    Builder b;
    const int res = text_resources(b);
    // The blue rectangle spans x 240 to 300 and y 160 to 200. It fits in the 300 x 200 MediaBox
    // but crosses the CropBox edges at 290 and 195, as the red one at the origin crosses 10 and 5.
    const std::string art = "1 0 0 rg 0 0 40 20 re f 0 0 1 rg 240 160 60 40 re f ";
    for (int i = 0; i < 3; ++i) {
        const int contents = b.add("<< >>", label(i) + art);
        // No page carries /MediaBox or /Resources. Page 1's own /UserUnit 1.5 and /Rotate 0 stand
        // against the 2 and 90 set on the page tree node.
        b.add_page("<< /Type /Page /Contents " + ref(contents) + (i == 1 ? " /UserUnit 1.5 /Rotate 0" : "") + " >>");
    }
    fz_context* ctx = b.ctx();
    pdf_document* doc = b.doc();
    // Root/Pages is the page tree node holding all three pages, the one the inherited keys are set
    // on.
    const int pages = guard(ctx, [&] { return pdf_to_num(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Pages")); });
    b.set(pages, "Resources", ref(res));
    b.set(pages, "MediaBox", "[0 0 300 200]");
    b.set(pages, "CropBox", "[10 5 290 195]");
    b.set(pages, "Rotate", "90");
    b.set(pages, "UserUnit", "2");
    return b.save();
}

std::vector<unsigned char> many_annotated_pages_pdf(int count) {
    Builder b;
    const int helv = b.add(kHelvetica);
    const int text_ap_res = b.add("<< /Font << /Helv " + ref(helv) + " >> >>");
    std::vector<int> pages;
    // A fixed seed and a linear congruential step give every page different noise, but the same
    // document on every run. The top byte of each state is one sample, 48 x 48 x 3 = 6912 per
    // image.
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
        std::string pixels(48 * 48 * 3, '\0');
        for (char& c : pixels) {
            seed = seed * 1664525u + 1013904223u;
            c = static_cast<char>(seed >> 24);
        }
        const int image = b.add("<< /Type /XObject /Subtype /Image /Width 48 /Height 48 /ColorSpace /DeviceRGB "
                                "/BitsPerComponent 8 >>",
                                pixels);
        const int res = b.add("<< /Font << /F1 " + ref(helv) + " >> /XObject << /Im " + ref(image) + " >> >>");
        // The image is scaled to 100 x 100 at (50, 50).
        pages.push_back(b.add_page(label(i) + "q 100 0 0 100 50 50 cm /Im Do Q", res));
    }
    std::string names;
    // Names "page0" to "pageN-1" each show their page fitted.
    for (int i = 0; i < count; ++i) names += "(page" + std::to_string(i) + ") [" + ref(pages[static_cast<size_t>(i)]) + " /Fit] ";
    b.set_catalog("Names", "<< /Dests << /Names [" + names + "] >> >>");
    // The field starts without /Kids; they are set after the loop, once every widget has a number.
    const int field = b.add("<< /FT /Tx /T (shared) /V (same) /DA (/Helv 10 Tf 0 g) >>");
    std::string kids;
    const float red[3] = {1, 0, 0};
    for (int i = 0; i < count; ++i) {
        const int page = pages[static_cast<size_t>(i)];
        // create takes the page index i, while annotate below takes the page's object number.
        b.create(i, PDF_ANNOT_SQUARE, [&](fz_context* ctx, pdf_annot* a) {
            pdf_set_annot_rect(ctx, a, fz_make_rect(10, 10, 40, 40));
            pdf_set_annot_color(ctx, a, 3, red);
        });
        const int note = b.create(i, PDF_ANNOT_TEXT, [&](fz_context* ctx, pdf_annot* a) {
            pdf_set_annot_rect(ctx, a, fz_make_rect(160, 10, 180, 30));
            pdf_set_annot_contents(ctx, a, "A note");
            pdf_set_annot_popup(ctx, a, fz_make_rect(100, 100, 190, 190));
        });
        const int reply = b.create(i, PDF_ANNOT_TEXT, [&](fz_context* ctx, pdf_annot* a) {
            pdf_set_annot_rect(ctx, a, fz_make_rect(160, 40, 180, 60));
            pdf_set_annot_contents(ctx, a, "A reply");
        });
        b.set(reply, "IRT", ref(note));
        // The modulo wraps the last page back to the first; with count 3, page 2 links to page 0.
        const int next = pages[static_cast<size_t>((i + 1) % count)];
        b.annotate(page, "<< /Type /Annot /Subtype /Link /Rect [10 150 60 170] /P " + ref(page) + " /Dest [" + ref(next) +
                             " /Fit] >>");
        b.annotate(page, "<< /Type /Annot /Subtype /Link /Rect [10 120 60 140] /P " + ref(page) + " /A << /S /GoTo /D (page" +
                             std::to_string((i + count - 1) % count) + ") >> >>");
        const int widget = b.annotate(
            page, "<< /Type /Annot /Subtype /Widget /F 4 /Rect [60 10 150 30] /P " + ref(page) + " /Parent " + ref(field) +
                      " /AP << /N " +
                      ref(appearance(b, 90, 20, "/Tx BMC BT /Helv 10 Tf 0 g 2 6 Td (same) Tj ET EMC", text_ap_res)) +
                      " >> >>");
        // The trailing space leaves kids a valid array body once it is placed inside brackets.
        kids += ref(widget) + " ";
    }
    b.set(field, "Kids", "[" + kids + "]");
    b.set_catalog("AcroForm", "<< /Fields [" + ref(field) + "] /DR << /Font << /Helv " + ref(helv) + " >> >> >>");
    return b.save();
}

}  // namespace tavrix::test
