/*
 * Builds fixture PDFs in memory with MuPDF. Each document gets one resource dictionary holding
 * fonts, colour spaces, graphics states and images, and each page's content stream is stored as
 * written against it. The finished document is serialised to bytes, optionally AES-256 encrypted.
 * Each MuPDF call here runs through guard; created objects are either wrapped in handles or
 * dropped once the document holds its own reference. standard_fixtures assembles the named set of
 * documents.
 */
#include "support/pdf_fixtures.h"

#include "support/pdf_syntax.h"

#include <mupdf/pdf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

namespace tavrix::test {
namespace {

using pdf::guard;

using pdf::PdfDocumentHandle;
using pdf::PdfPageHandle;
using PdfObjHandle = pdf::ObjHandle;
using FontHandle = pdf::Handle<fz_font, fz_drop_font>;
using ImageHandle = pdf::Handle<fz_image, fz_drop_image>;

// Copies the string's bytes into a new MuPDF buffer owned by the returned handle, so the string
// need not outlive it.
pdf::BufferHandle buffer_of(fz_context* ctx, const std::string& text) {
    const char* data = text.data();
    size_t size = text.size();
    fz_buffer* buf = guard(ctx, [&] {
        return fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(data), size);
    });
    return pdf::BufferHandle(ctx, buf);
}

// An object parsed from PDF syntax and added to the document.
pdf_obj* add_object(fz_context* ctx, pdf_document* doc, const std::string& syntax, const std::string& stream = {}) {
    // The parsed object is released by its handle on return; the caller drops the returned
    // indirect reference, as make_resources does.
    PdfObjHandle held = parse_pdf_object(ctx, doc, syntax);
    pdf_obj* obj = held.get();
    // Without stream data the object is added as a plain indirect object; otherwise the data
    // becomes a stream with compressed flag 0.
    if (stream.empty()) return guard(ctx, [&] { return pdf_add_object(ctx, doc, obj); });
    pdf::BufferHandle buf = buffer_of(ctx, stream);
    fz_buffer* b = buf.get();
    return guard(ctx, [&] { return pdf_add_stream(ctx, doc, b, obj, 0); });
}

// A stream object whose data is stored as given, already encoded by the
// filters its dictionary names.
pdf_obj* add_raw_stream(fz_context* ctx, pdf_document* doc, const std::string& syntax, const std::string& data) {
    PdfObjHandle held = parse_pdf_object(ctx, doc, syntax);
    pdf_obj* obj = held.get();
    pdf::BufferHandle buf = buffer_of(ctx, data);
    fz_buffer* b = buf.get();
    // Compressed flag 1: the bytes are taken as already encoded by the Filter the dictionary
    // names, so the JPEG reaches readers unchanged.
    return guard(ctx, [&] { return pdf_add_stream(ctx, doc, b, obj, 1); });
}

pdf_obj* add_image(fz_context* ctx, pdf_document* doc, bool gray) {
    const int size = 16;
    fz_pixmap* pix = guard(ctx, [&] {
        return fz_new_pixmap(ctx, gray ? fz_device_gray(ctx) : fz_device_rgb(ctx), size, size, nullptr, 0);
    });
    pdf::PixmapHandle pixmap(ctx, pix);
    unsigned char* s = fz_pixmap_samples(ctx, pix);
    // The pixmap has no alpha, so n is only the colour components: 1 for grey, 3 for RGB.
    const int n = fz_pixmap_components(ctx, pix);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned char* p = s + (y * size + x) * n;
            if (gray) {
                // Grey ramps along x: x = 0 gives 0, x = 15 gives 240.
                p[0] = static_cast<unsigned char>(x * 16);
            } else {
                // Red falls and blue rises along x while green rises along y: (0, 0) is 255 0 0
                // and (15, 15) is 135 240 240.
                p[0] = static_cast<unsigned char>(255 - x * 8);
                p[1] = static_cast<unsigned char>(y * 16);
                p[2] = static_cast<unsigned char>(x * 16);
            }
        }
    }
    fz_image* img = guard(ctx, [&] { return fz_new_image_from_pixmap(ctx, pix, nullptr); });
    ImageHandle image(ctx, img);
    // The image handle drops the local reference after pdf_add_image has written the image into
    // the document.
    return guard(ctx, [&] { return pdf_add_image(ctx, doc, img); });
}

// An 8 x 8 grey JPEG with two stray bytes before its frame header, which
// libjpeg reads past with a "Corrupt JPEG data" warning.
std::string corrupt_jpeg() {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long out_size = 0;
    jpeg_mem_dest(&cinfo, &out, &out_size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Every scanline is the same ramp, so all eight rows are identical.
    unsigned char row[8] = {0, 32, 64, 96, 128, 160, 192, 224};
    JSAMPROW rows[1] = {row};
    while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The library allocated out in jpeg_mem_dest; its bytes are copied before it is freed.
    std::string bytes(reinterpret_cast<const char*>(out), out_size);
    std::free(out);
    const size_t frame = bytes.find("\xFF\xC0");
    if (frame == std::string::npos) throw std::runtime_error("no frame header in the JPEG");
    // The two zero bytes go right before the first frame marker, so a decoder meets junk between
    // segments.
    bytes.insert(frame, std::string("\x00\x00", 2));
    return bytes;
}

pdf_obj* make_resources(fz_context* ctx, pdf_document* doc) {
    // The empty sub-dictionaries are filled in the guarded block below, once every object exists.
    pdf_obj* res = add_object(ctx, doc, "<< /Font << >> /ColorSpace << >> /ExtGState << >> /XObject << >> >>");
    fz_font* f = guard(ctx, [&] { return fz_new_base14_font(ctx, "Helvetica"); });
    FontHandle font(ctx, f);
    pdf_obj* helvetica = guard(ctx, [&] { return pdf_add_simple_font(ctx, doc, f, PDF_SIMPLE_ENCODING_LATIN); });
    // Bytes that are not a TrueType program become the FontFile2 of the /F2 font below.
    pdf_obj* broken_program = add_object(ctx, doc, "<< >>", "this is not a TrueType font program");
    pdf_obj* broken = add_object(ctx, doc,
                                 "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Broken /FirstChar 32 "
                                 "/LastChar 126 /FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+Broken "
                                 "/Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 "
                                 "/CapHeight 700 /StemV 80 >> >>");
    // A PostScript calculator function: the two tints start on the stack and "0 0" pushes two
    // more, so (c, m) maps to CMYK (c, m, 0, 0). It is appended to /Duo as its tint transform
    // below.
    pdf_obj* devicen_fn = add_object(ctx, doc, "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>",
                                     "{ 0 0 }");
    pdf_obj* duo = add_object(ctx, doc, "[/DeviceN [/Cyan /Magenta] /DeviceCMYK]");
    // A Type 2 function with N 1 interpolates linearly from C0 to C1: tint 0.5 gives CMYK 0 0.5
    // 0.5 0, and tint 1 gives 0 1 1 0.
    pdf_obj* spot = add_object(ctx, doc,
                               "[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
                               "/C1 [0 1 1 0] /N 1 >>]");
    // The grey alternate runs from C0 [1] to C1 [0]: tint 1 gives 0, black, and tint 0 gives
    // white.
    pdf_obj* cyan_grey = add_object(ctx, doc,
                                    "[/Separation /Cyan /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] "
                                    "/C1 [0] /N 1 >>]");
    pdf_obj* palette = add_object(ctx, doc, "[/Indexed /DeviceRGB 1 <000000FF0000>]");
    pdf_obj* clear = add_object(ctx, doc, "<< /Type /ExtGState /ca 0 /CA 0 >>");
    pdf_obj* half = add_object(ctx, doc, "<< /Type /ExtGState /ca 0.5 /CA 0.5 >>");
    // d1 makes "a" a mask glyph, filled with whatever colour is current; "b" below uses d0, so its
    // own red fill applies.
    pdf_obj* mask_glyph = add_object(ctx, doc, "<< >>", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f");
    pdf_obj* colour_glyph = add_object(ctx, doc, "<< >>", "1000 0 d0 1 0 0 rg 0 0 1000 1000 re f");
    // FontMatrix 0.001 makes each 1000-unit glyph one text-space unit wide; codes 97 and 98 map
    // through Differences to the CharProcs names a and b filled in below.
    pdf_obj* type3 = add_object(ctx, doc,
                                "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
                                "/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << >> /FirstChar 97 /LastChar 98 "
                                "/Widths [1000 1000] /Encoding << /Type /Encoding /Differences [97 /a /b] >> "
                                "/Resources << >> >>");
    pdf_obj* diff = add_object(ctx, doc, "<< /Type /ExtGState /BM /Difference >>");
    std::string indices;
    // Indices 0 to 3 shift along both rows and columns: i = 17 (row 1, column 1) gives (1 + 1) % 4
    // = 2. They stay within the palette's highest index, 3.
    for (int i = 0; i < 256; ++i) indices += static_cast<char>((i / 16 + i % 16) % 4);
    pdf_obj* indexed = add_object(ctx, doc,
                                  "<< /Type /XObject /Subtype /Image /Width 16 /Height 16 /BitsPerComponent 8 "
                                  "/ColorSpace [/Indexed /DeviceRGB 3 <FF000000FF000000FFFFFF00>] >>",
                                  indices);
    pdf_obj* photo = add_image(ctx, doc, false);
    pdf_obj* gray_photo = add_image(ctx, doc, true);
    pdf_obj* jpeg = add_raw_stream(ctx, doc,
                                   "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray "
                                   "/BitsPerComponent 8 /Filter /DCTDecode >>",
                                   corrupt_jpeg());
    // All linking happens in one guarded block; the dictionaries and the array take their own
    // references, so the local ones can be dropped afterwards.
    guard(ctx, [&] {
        pdf_obj* fonts = pdf_dict_get(ctx, res, PDF_NAME(Font));
        pdf_dict_puts(ctx, fonts, "F1", helvetica);
        pdf_dict_puts(ctx, fonts, "F2", broken);
        pdf_dict_puts(ctx, fonts, "T3", type3);
        pdf_obj* procs = pdf_dict_get(ctx, type3, PDF_NAME(CharProcs));
        pdf_dict_puts(ctx, procs, "a", mask_glyph);
        pdf_dict_puts(ctx, procs, "b", colour_glyph);
        pdf_dict_put(ctx, pdf_dict_get(ctx, broken, PDF_NAME(FontDescriptor)), PDF_NAME(FontFile2), broken_program);
        pdf_obj* spaces = pdf_dict_get(ctx, res, PDF_NAME(ColorSpace));
        pdf_dict_puts(ctx, spaces, "Spot", spot);
        pdf_dict_puts(ctx, spaces, "CyanGrey", cyan_grey);
        pdf_dict_puts(ctx, spaces, "Pal", palette);
        pdf_dict_puts(ctx, spaces, "Duo", duo);
        // Completes /Duo as [/DeviceN names alternate function].
        pdf_array_push(ctx, duo, devicen_fn);
        pdf_obj* states = pdf_dict_get(ctx, res, PDF_NAME(ExtGState));
        pdf_dict_puts(ctx, states, "Clear", clear);
        pdf_dict_puts(ctx, states, "Half", half);
        pdf_dict_puts(ctx, states, "Diff", diff);
        pdf_obj* xobjects = pdf_dict_get(ctx, res, PDF_NAME(XObject));
        pdf_dict_puts(ctx, xobjects, "Photo", photo);
        pdf_dict_puts(ctx, xobjects, "GrayPhoto", gray_photo);
        pdf_dict_puts(ctx, xobjects, "CorruptJpeg", jpeg);
        pdf_dict_puts(ctx, xobjects, "IndexedPhoto", indexed);
    });
    // Releases the local reference to every object made here except res; the dictionaries that now
    // contain them keep them alive.
    for (pdf_obj* obj :
         {helvetica, broken, broken_program, devicen_fn, duo, spot, cyan_grey, palette, clear, half, diff, photo, gray_photo, jpeg,
          indexed, mask_glyph, colour_glyph, type3})
        pdf_drop_obj(ctx, obj);
    // Returned as a new reference; make_pdf_by wraps it in a handle.
    return res;
}

void add_red_square(fz_context* ctx, pdf_document* doc, int page_index) {
    // Loads by index, so the page must already be inserted; the handle drops the loaded page on
    // return.
    pdf_page* p = guard(ctx, [&] { return pdf_load_page(ctx, doc, page_index); });
    PdfPageHandle page(ctx, p);
    guard(ctx, [&] {
        pdf_annot* annot = pdf_create_annot(ctx, p, PDF_ANNOT_SQUARE);
        const float red[3] = {1, 0, 0};
        pdf_set_annot_rect(ctx, annot, fz_make_rect(50, 50, 150, 150));
        pdf_set_annot_color(ctx, annot, 3, red);
        pdf_set_annot_interior_color(ctx, annot, 3, red);
        // Builds the appearance from the rect and colours before the annotation reference is
        // dropped.
        pdf_update_annot(ctx, annot);
        pdf_drop_annot(ctx, annot);
    });
}

std::vector<unsigned char> save(fz_context* ctx, pdf_document* doc, const PdfOptions& options) {
    pdf_write_options opts = pdf_default_write_options;
    // Either password turns on encryption; with only a user password set, the owner password
    // becomes "owner".
    if (!options.user_password.empty() || !options.owner_password.empty()) {
        opts.do_encrypt = PDF_ENCRYPT_AES_256;
        // -1 sets every permission bit.
        opts.permissions = -1;
        const std::string owner = options.owner_password.empty() ? "owner" : options.owner_password;
        // strncpy stops at size - 1 bytes, so longer passwords are cut short.
        std::strncpy(opts.upwd_utf8, options.user_password.c_str(), sizeof opts.upwd_utf8 - 1);
        std::strncpy(opts.opwd_utf8, owner.c_str(), sizeof opts.opwd_utf8 - 1);
    }
    fz_buffer* b = guard(ctx, [&] { return fz_new_buffer(ctx, 4096); });
    pdf::BufferHandle buf(ctx, b);
    fz_output* o = guard(ctx, [&] { return fz_new_output_with_buffer(ctx, b); });
    pdf::OutputHandle out(ctx, o);
    guard(ctx, [&] {
        pdf_write_document(ctx, doc, o, &opts);
        // Closing the output flushes the written document into b before its storage is read.
        fz_close_output(ctx, o);
    });
    unsigned char* data = nullptr;
    const size_t size = fz_buffer_storage(ctx, b, &data);
    // The bytes are copied out because the buffer handle frees b on return.
    return std::vector<unsigned char>(data, data + size);
}

}  // namespace

std::vector<unsigned char> make_pdf(const std::vector<PageSpec>& pages, const PdfOptions& options) {
    // With an empty author, make_pdf_by adds no Info dictionary.
    return make_pdf_by("", pages, options);
}

std::vector<unsigned char> make_pdf_by(const std::string& author, const std::vector<PageSpec>& pages,
                                       const PdfOptions& options) {
    fz_context* ctx = pdf::context();
    pdf_document* d = guard(ctx, [&] { return pdf_create_document(ctx); });
    PdfDocumentHandle doc(ctx, d);
    PdfObjHandle resources(ctx, make_resources(ctx, d));
    pdf_obj* res = resources.get();
    for (size_t i = 0; i < pages.size(); ++i) {
        pdf::BufferHandle contents = buffer_of(ctx, pages[i].content);
        fz_buffer* c = contents.get();
        const fz_rect mediabox = pages[i].mediabox;
        // The page gets no Group entry when the spec's group string is empty.
        PdfObjHandle group_handle = pages[i].group.empty() ? PdfObjHandle() : parse_pdf_object(ctx, d, pages[i].group);
        pdf_obj* group = group_handle.get();
        guard(ctx, [&] {
            // Rotation 0; every page refers to the same resource dictionary object, so pages share
            // fonts, colour spaces and images.
            pdf_obj* page = pdf_add_page(ctx, d, mediabox, 0, res, c);
            if (group) pdf_dict_put(ctx, page, PDF_NAME(Group), group);
            // Index -1 appends, so page order follows the order of pages; the insert keeps its own
            // reference, hence the drop.
            pdf_insert_page(ctx, d, -1, page);
            pdf_drop_obj(ctx, page);
        });
        // Runs after insertion because add_red_square loads the page by its index i.
        if (pages[i].red_square_annotation) add_red_square(ctx, d, static_cast<int>(i));
    }
    if (!author.empty()) {
        const char* text = author.c_str();
        guard(ctx, [&] {
            // The new Info dictionary's reference passes to the trailer through put_drop.
            pdf_obj* info = pdf_add_new_dict(ctx, d, 1);
            pdf_dict_put_text_string(ctx, info, PDF_NAME(Author), text);
            pdf_dict_put_drop(ctx, pdf_trailer(ctx, d), PDF_NAME(Info), info);
        });
    }
    return save(ctx, d, options);
}

std::vector<unsigned char> make_pdf(const std::string& content) { return make_pdf({PageSpec{content}}); }

pdf::Document open_pdf(const std::vector<unsigned char>& bytes) {
    return pdf::Document::open_memory(bytes.data(), bytes.size());
}

// A path that cannot be opened also ends up here, since writing to a failed stream leaves it
// failed and the check below throws.
void write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<NamedFixture> standard_fixtures() {
    // Each entry becomes a one-page 200 x 200 document through make_pdf(content); for example,
    // photo's "180 0 0 140 10 10 cm" scales the unit image to 180 x 140 points with its corner at
    // (10, 10).
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"black_text", "BT /F1 12 Tf 0 g 10 100 Td (Black text) Tj ET"},
        {"red_text", "BT /F1 12 Tf 1 0 0 rg 10 100 Td (Red text) Tj ET"},
        {"red_fill", "BT /F1 12 Tf 0 g 10 150 Td (Black text) Tj ET 1 0 0 rg 20 20 60 40 re f"},
        {"black_fill_red_stroke", "1 0 0 RG 0 g 4 w 20 20 60 40 re B"},
        {"cmyk_fill", "0 1 1 0 k 20 20 60 40 re f"},
        {"spot_fill", "/Spot cs 1 scn 20 20 60 40 re f"},
        {"photo", "BT /F1 12 Tf 0 g 10 180 Td (Black text) Tj ET q 180 0 0 140 10 10 cm /Photo Do Q"},
        {"blank", ""},
    };
    std::vector<NamedFixture> out;
    for (const auto& [name, content] : pages) out.push_back({name, make_pdf(content)});
    // A page with empty content whose only mark is the red Square annotation.
    std::vector<PageSpec> annotated{PageSpec{}};
    annotated[0].red_square_annotation = true;
    out.push_back({"annotation", make_pdf(annotated)});
    // Every paint here is grey: DeviceGray text and fill, a CMYK fill with only K, a black stroke
    // at half opacity, and the grey image.
    out.push_back({"grey_paints", make_pdf("BT /F1 12 Tf 0.3 g 10 180 Td (Grey text) Tj ET 0.5 g 20 20 60 40 re f "
                                           "0 0 0 0.4 k 100 20 60 40 re f /Half gs 0 G 4 w 10 10 m 190 190 l S "
                                           "q 80 0 0 60 110 110 cm /GrayPhoto Do Q")});
    // Pages that convert to grey paint by paint but render in colour.
    out.push_back({"indexed_rgb_image", make_pdf("q 180 0 0 180 10 10 cm /IndexedPhoto Do Q")});
    // A transparency group in DeviceCMYK, so the pages below are composited in CMYK.
    const std::string cmyk_group = "<< /Type /Group /S /Transparency /CS /DeviceCMYK >>";
    // A 30% K background under a rich black square at half opacity; the next fixture draws the
    // same square with the /Diff blend mode instead.
    out.push_back({"rich_black_half_over_grey",
                   make_pdf({{"0 0 0 0.3 k 0 0 200 200 re f /Half gs 0.6 0.2 0.1 1 k 20 20 160 160 re f", {0, 0, 200, 200},
                              false, cmyk_group}})});
    out.push_back({"rich_black_difference",
                   make_pdf({{"0 0 0 0.3 k 0 0 200 200 re f /Diff gs 0.6 0.2 0.1 1 k 20 20 160 160 re f", {0, 0, 200, 200},
                              false, cmyk_group}})});
    // A process colorant painted into a CMYK space goes straight to its
    // plate, whatever its alternate says.
    out.push_back({"cyan_separation_in_cmyk_group",
                   make_pdf({{"/CyanGrey cs 1 scn 20 20 160 160 re f", {0, 0, 200, 200}, false, cmyk_group}})});
    return out;
}

}  // namespace tavrix::test
