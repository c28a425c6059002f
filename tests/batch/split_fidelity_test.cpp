// Pages split into outputs are drawn by MuPDF exactly as their source pages,
// keep the links that lead inside their output, stay fillable form fields,
// and bring nothing of the pages left behind.

#include "pdf/output_document.h"
#include "pdf/pdf_handles.h"
#include "support/pdf_fixtures.h"
#include "support/split_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using pdf::guard;
using testing::TempDir;

struct Drawing {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> samples;
    bool operator==(const Drawing&) const = default;
};

// The page as the program draws it: content, annotations and widgets.
Drawing draw(const pdf::Document& doc, int index, float dpi) {
    const pdf::Page page = doc.load_page(index);
    fz_context* ctx = page.ctx();
    fz_page* p = page.get();
    const fz_matrix scale = fz_scale(dpi / 72, dpi / 72);
    pdf::PixmapHandle pixmap(ctx, guard(ctx, [&] { return fz_new_pixmap_from_page(ctx, p, scale, fz_device_rgb(ctx), 0); }));
    fz_pixmap* pix = pixmap.get();
    const int w = fz_pixmap_width(ctx, pix);
    const int h = fz_pixmap_height(ctx, pix);
    const unsigned char* s = fz_pixmap_samples(ctx, pix);
    return {w, h, std::vector<unsigned char>(s, s + static_cast<size_t>(fz_pixmap_stride(ctx, pix)) * h)};
}

// Where the links of a page lead, as a reader follows them: "page N"
// (0-based, in the same document) or the address.
std::vector<std::string> links_of(const pdf::Document& doc, int index) {
    const pdf::Page page = doc.load_page(index);
    fz_context* ctx = page.ctx();
    fz_page* p = page.get();
    fz_document* d = doc.get();
    pdf::Handle<fz_link, fz_drop_link> links(ctx, guard(ctx, [&] { return fz_load_links(ctx, p); }));
    std::vector<std::string> targets;
    for (fz_link* link = links.get(); link; link = link->next) {
        const char* uri = link->uri;
        if (fz_is_external_link(ctx, uri)) {
            targets.push_back(uri);
        } else {
            const int target = guard(ctx, [&] { return fz_resolve_link(ctx, d, uri, nullptr, nullptr).page; });
            targets.push_back("page " + std::to_string(target));
        }
    }
    return targets;
}

// The links the copy of a source page should have in an output holding the
// given source pages: those into the output, renumbered, and all others.
std::vector<std::string> expected_links(const pdf::Document& source, int index, const std::vector<int>& output) {
    std::vector<std::string> expected;
    for (const std::string& target : links_of(source, index)) {
        if (target.rfind("page ", 0) != 0) {
            expected.push_back(target);
            continue;
        }
        const auto at = std::find(output.begin(), output.end(), std::stoi(target.substr(5)));
        if (at != output.end()) expected.push_back("page " + std::to_string(at - output.begin()));
    }
    return expected;
}

pdf_document* pdf_of(const pdf::Document& doc) {
    fz_context* ctx = doc.ctx();
    fz_document* d = doc.get();
    return guard(ctx, [&] { return pdf_document_from_fz_document(ctx, d); });
}

// Annotations of a page that name another annotation (/Popup, /IRT, a
// popup's /Parent) name one on the same page, and /P names the page: a
// reply still answers its note, a note still opens its popup.
void expect_annotations_hold_together(const pdf::Document& doc, int index, const std::string& where) {
    fz_context* ctx = doc.ctx();
    pdf_document* pdf = pdf_of(doc);
    pdf_obj* page = guard(ctx, [&] { return pdf_lookup_page_obj(ctx, pdf, index); });
    pdf_obj* annots = guard(ctx, [&] { return pdf_dict_get(ctx, page, PDF_NAME(Annots)); });
    const int n = guard(ctx, [&] { return pdf_array_len(ctx, annots); });
    for (int i = 0; i < n; ++i) {
        pdf_obj* annot = guard(ctx, [&] { return pdf_array_get(ctx, annots, i); });
        pdf_obj* p = guard(ctx, [&] { return pdf_dict_get(ctx, annot, PDF_NAME(P)); });
        if (p) {
            EXPECT_EQ(pdf_to_num(ctx, p), pdf_to_num(ctx, page)) << where << " annotation " << i << " /P";
        }
        const bool popup = guard(ctx, [&] {
            return pdf_name_eq(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)), PDF_NAME(Popup)) != 0;
        });
        for (pdf_obj* key : {PDF_NAME(Popup), PDF_NAME(IRT), popup ? PDF_NAME(Parent) : PDF_NAME(Popup)}) {
            pdf_obj* other = guard(ctx, [&] { return pdf_dict_get(ctx, annot, key); });
            if (!other) continue;
            const int found = guard(ctx, [&] { return pdf_array_find(ctx, annots, other); });
            EXPECT_GE(found, 0) << where << " annotation " << i << " /" << pdf_to_name(ctx, key);
        }
    }
}

struct SplitCase {
    const char* name;
    std::vector<unsigned char> (*make)();
    std::vector<std::vector<int>> outputs;
};

TEST(SplitFidelity, EveryOutputPageIsDrawnAsItsSourcePageAndKeepsTheLinksInsideItsOutput) {
    const SplitCase cases[] = {
        {"annotation kinds", test::annotation_kinds_pdf, {{0, 2}, {1}}},
        {"form fields", test::form_pdf, {{0}, {1}}},
        {"transparency groups", test::transparency_group_pdf, {{0}, {1}}},
        {"hidden layer", test::hidden_layer_pdf, {{0}, {1}}},
        {"links", test::links_pdf, {{0, 2}, {1}}},
        {"inherited page attributes", test::inherited_attributes_pdf, {{0, 2}, {1}}},
    };
    TempDir dir;
    // With TAVRIX_FIXTURE_DIR set, the sources are written there too: the
    // fuzzer starts from them.
    const char* corpus = std::getenv("TAVRIX_FIXTURE_DIR");
    for (const SplitCase& split : cases) {
        const std::vector<unsigned char> bytes = split.make();
        if (corpus && *corpus) test::write_file(std::string(corpus) + "/split " + split.name + ".pdf", bytes);
        const pdf::Document source = pdf::Document::open_memory(bytes.data(), bytes.size());
        for (size_t o = 0; o < split.outputs.size(); ++o) {
            const std::vector<int>& pages = split.outputs[o];
            const fs::path target = dir / (std::to_string(o) + ".pdf");
            pdf::write_pages(source, pages, target);
            const pdf::Document output = pdf::Document::open(target.string());
            ASSERT_EQ(output.page_count(), static_cast<int>(pages.size())) << split.name;
            for (size_t k = 0; k < pages.size(); ++k) {
                const int index = pages[k];
                const std::string where = std::string(split.name) + ", source page " + std::to_string(index);
                for (float dpi : {72.0f, 36.0f}) {
                    EXPECT_TRUE(draw(output, static_cast<int>(k), dpi) == draw(source, index, dpi))
                        << where << " at " << dpi << " dpi";
                }
                EXPECT_EQ(links_of(output, static_cast<int>(k)), expected_links(source, index, pages)) << where;
                expect_annotations_hold_together(output, static_cast<int>(k), where);
            }
        }
    }
}

// A field of a document's form as a user finds it by its full name: its
// value and the number of its widgets.
struct FoundField {
    std::string value;
    int widgets;
    bool operator==(const FoundField&) const = default;
};

std::optional<FoundField> find_field(const pdf::Document& doc, const char* name) {
    fz_context* ctx = doc.ctx();
    pdf_document* pdf = pdf_of(doc);
    pdf_obj* field = guard(ctx, [&] {
        return pdf_lookup_field(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/AcroForm/Fields"), name);
    });
    if (!field) return std::nullopt;
    const char* value = guard(ctx, [&] { return pdf_field_value(ctx, field); });
    const int kids = guard(ctx, [&] { return pdf_array_len(ctx, pdf_dict_get(ctx, field, PDF_NAME(Kids))); });
    return FoundField{value, kids ? kids : 1};
}

// An entry of the document's form, by a path such as "DR/Font/Helv", printed.
std::string form_entry(const pdf::Document& doc, const char* path) {
    fz_context* ctx = doc.ctx();
    pdf_document* pdf = pdf_of(doc);
    pdf_obj* value = guard(ctx, [&] {
        return pdf_dict_getp(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/AcroForm"), path);
    });
    pdf::BufferHandle text(ctx, guard(ctx, [&] { return fz_new_buffer(ctx, 64); }));
    fz_buffer* buf = text.get();
    pdf::OutputHandle out(ctx, guard(ctx, [&] { return fz_new_output_with_buffer(ctx, buf); }));
    fz_output* o = out.get();
    guard(ctx, [&] {
        pdf_print_obj(ctx, o, pdf_resolve_indirect(ctx, value), 1, 0);
        fz_close_output(ctx, o);
    });
    return fz_string_from_buffer(ctx, buf);
}

TEST(SplitFidelity, FieldsStayFieldsOfEachOutputWithTheWidgetsItHolds) {
    const std::vector<unsigned char> bytes = test::form_pdf();
    const pdf::Document source = pdf::Document::open_memory(bytes.data(), bytes.size());
    TempDir dir;
    pdf::write_pages(source, {0}, dir / "first.pdf");
    pdf::write_pages(source, {1}, dir / "second.pdf");
    const pdf::Document first = pdf::Document::open((dir / "first.pdf").string());
    const pdf::Document second = pdf::Document::open((dir / "second.pdf").string());

    EXPECT_EQ(find_field(source, "person.name"), (FoundField{"Ada Lovelace", 2}));
    EXPECT_EQ(find_field(first, "person.name"), (FoundField{"Ada Lovelace", 1}));
    EXPECT_EQ(find_field(first, "person.agree"), (FoundField{"Yes", 1}));
    EXPECT_EQ(find_field(second, "person.name"), (FoundField{"Ada Lovelace", 1}));
    EXPECT_EQ(find_field(second, "person.agree"), std::nullopt) << "its widget stayed in the other output";
    for (const char* key : {"DR/Font/Helv/BaseFont", "DA", "NeedAppearances", "Q"}) {
        EXPECT_NE(form_entry(source, key), "null") << key;
        EXPECT_EQ(form_entry(first, key), form_entry(source, key)) << key;
        EXPECT_EQ(form_entry(second, key), form_entry(source, key)) << key;
    }
}

TEST(SplitFidelity, AOnePageOutputOfAManyPageAnnotatedSourceHoldsOnlyThatPagesShare) {
    // Every page has an image of its own, annotations that point at each
    // other and at the page, links to other pages and a widget of a field
    // whose other widgets sit on every other page: following any of these
    // references naively pulls the whole source in.
    const int pages = 24;
    TempDir dir;
    const fs::path source_path = dir / "source.pdf";
    const std::vector<unsigned char> bytes = test::many_annotated_pages_pdf(pages);
    test::write_file(source_path.string(), bytes);
    const pdf::Document source = pdf::Document::open(source_path.string());
    pdf::write_pages(source, {5}, dir / "one.pdf");

    const double share = static_cast<double>(fs::file_size(source_path)) / pages;
    EXPECT_LT(static_cast<double>(fs::file_size(dir / "one.pdf")), 1.5 * share);
    const pdf::Document one = pdf::Document::open((dir / "one.pdf").string());
    EXPECT_TRUE(draw(one, 0, 72) == draw(source, 5, 72));
    EXPECT_EQ(links_of(one, 0), std::vector<std::string>{}) << "both links lead to pages left behind";
    EXPECT_EQ(find_field(one, "shared"), (FoundField{"same", 1}));
}

}  // namespace
}  // namespace tavrix
