#pragma once
// Fixture documents whose pages say their own number, so that a test can
// read back which source pages an output holds and in what order.

#include <filesystem>
#include <string>
#include <vector>

namespace tavrix::test {

// One page per character of kinds: 'c' a page with a red filled box, 'r' a
// black-and-white page under a faintly bluish grey that only a rendering
// can judge, any other character a plain black-and-white page. Page i (0-based) shows "P<i+1>" in
// black; all pages share one set of resources (fonts, images). Pages are
// page_size points square.
std::vector<unsigned char> labelled_pdf(const std::string& kinds, float page_size = 200);

// The labels of the pages of the PDF at path, in page order.
std::vector<std::string> page_labels(const std::filesystem::path& path);

// The labels "P<i+1>" of the given 0-based indices.
std::vector<std::string> labels_of(const std::vector<int>& indices);

}  // namespace tavrix::test
