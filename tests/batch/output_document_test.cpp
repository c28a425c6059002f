// Output documents: pages copied through one graft map, saved under a
// temporary name and renamed into place.

#include "pdf/output_document.h"
#include "pdf/replace_file.h"
#include "support/page_labels.h"
#include "support/pdf_fixtures.h"
#include "support/temp_dir.h"

#include <mupdf/pdf.h>

#include "pdf/pdf_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;

// Sorted, so listings compare against fixed lists whatever order the directory yields; used to
// show no temporary file stays beside the outputs.
std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The length of the cross-reference table counts the object numbers a document uses, a measure of
// how many objects were written.
int object_count(const pdf::Document& doc) {
    fz_context* ctx = doc.ctx();
    pdf_document* pdf = pdf_document_from_fz_document(ctx, doc.get());
    return pdf::guard(ctx, [&] { return pdf_xref_len(ctx, pdf); });
}

TEST(OutputDocument, HoldsTheChosenPagesInOrderAndStoresSharedObjectsOnce) {
    TempDir dir;
    const fs::path source_path = dir / "source.pdf";
    test::write_file(source_path.string(), test::labelled_pdf(std::string(12, 'b')));
    const pdf::Document source = pdf::Document::open(source_path.string());

    // Four of twelve pages, with gaps between them; the output must carry their labels in this
    // same order.
    const std::vector<int> pages = {0, 3, 4, 11};
    pdf::write_pages(source, pages, dir / "out.pdf");
    EXPECT_EQ(test::page_labels(dir / "out.pdf"), test::labels_of(pages));

    // Every page uses the same fonts and images: copied through one map,
    // the output needs no more objects than the whole source.
    std::vector<int> all(12);
    for (int i = 0; i < 12; ++i) all[static_cast<size_t>(i)] = i;
    pdf::write_pages(source, all, dir / "all.pdf");
    // Had each page been copied through a map of its own, shared fonts and images would be written
    // once per page and this count would exceed the source's.
    EXPECT_LE(object_count(pdf::Document::open((dir / "all.pdf").string())), object_count(source));
    // Only the final names remain: write_pages leaves no temporary file behind.
    EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"all.pdf", "out.pdf", "source.pdf"}));
}

TEST(OutputDocument, ANonPdfSourceIsRefused) {
    TempDir dir;
    const fs::path svg = dir.write("picture.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    // MuPDF opens the SVG as a document, so the refusal, a PdfError, comes from OutputDocument
    // itself.
    const pdf::Document source = pdf::Document::open(svg.string());
    EXPECT_THROW((pdf::OutputDocument{source, {0}}), PdfError);
}

TEST(ReplaceFile, TheFinalNameHoldsTheOldFileOrTheWholeNewOne) {
    TempDir dir;
    const fs::path target = dir.write("out.pdf", "old content");

    fs::path seen;
    // The writer leaves a partial file and then throws; replace_file must pass that same exception
    // on.
    EXPECT_THROW(pdf::replace_file(target,
                                   [&](const fs::path& temporary) {
                                       seen = temporary;
                                       std::ofstream(temporary) << "half a fi";
                                       throw std::runtime_error("disk full");
                                   }),
                 std::runtime_error);
    // The temporary lies in the target's own folder and does not end in .pdf.
    EXPECT_EQ(seen.parent_path(), dir.path());
    EXPECT_NE(seen.extension(), ".pdf");
    EXPECT_EQ(read_file(target), "old content");
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"out.pdf"}) << "the temporary file is removed";

    // On success the whole new content replaces the old under the final name, and no temporary is
    // left.
    pdf::replace_file(target, [](const fs::path& temporary) { std::ofstream(temporary) << "new content"; });
    EXPECT_EQ(read_file(target), "new content");
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"out.pdf"});

    // No folder to write in: the error names it and nothing appears.
    EXPECT_THROW(pdf::replace_file(dir / "missing" / "x.pdf", [](const fs::path&) {}), std::system_error);
    // replace_file creates no missing parent folder.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace tavrix
