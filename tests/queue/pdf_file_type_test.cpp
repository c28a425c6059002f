/*
 * Checks the file patterns given to the PDF dialog: for "x11" the set must be all eight upper and
 * lower case spellings of the suffix with no repeats and "*.pdf" first, while "win32" and "aqua"
 * get "*.pdf" alone.
 */
#include "queue/pdf_file_type.h"

#include <gtest/gtest.h>

#include <set>

namespace tavrix::queue {
namespace {

TEST(PdfDialogPatterns, TksOwnDialogGetsEveryCaseOfTheSuffixWithPlainPdfFirst) {
    const std::vector<std::string> patterns = pdf_dialog_patterns("x11");
    std::set<std::string> expected;
    for (int mask = 0; mask < 8; ++mask) {
        std::string form = "*.";
        // Bit i of mask picks the capital for letter i, so mask 5 (binary 101) gives "*.PdF".
        for (int i = 0; i < 3; ++i) form += static_cast<char>((mask >> i & 1) ? "PDF"[i] : "pdf"[i]);
        expected.insert(form);
    }
    EXPECT_EQ(std::set<std::string>(patterns.begin(), patterns.end()), expected);
    EXPECT_EQ(patterns.size(), expected.size());
    // The dialog adds the first pattern's suffix to a name typed without one.
    EXPECT_EQ(patterns.at(0), "*.pdf");
}

TEST(PdfDialogPatterns, NativeDialogsKeepTheOnePattern) {
    for (const char* system : {"win32", "aqua"}) {
        EXPECT_EQ(pdf_dialog_patterns(system), std::vector<std::string>{"*.pdf"}) << system;
    }
}

}  // namespace
}  // namespace tavrix::queue
