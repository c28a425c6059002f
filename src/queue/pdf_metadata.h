#pragma once
// What the file table shows of a queued file besides its name and path: the
// PDF's author and the file's modification time.

#include <string>

namespace tavrix::queue {

struct PdfMetadata {
    std::string author;    // trimmed; empty when the PDF names none or cannot be read
    std::string modified;  // local time "%Y-%m-%d %H:%M:%S"; empty when unknown
};

// Reads both; each part fails alone to an empty text, and nothing is thrown.
//
// Opening every queued PDF at every table rebuild is what costs, so the
// author is remembered per path together with the file's size, modification
// and change times (with nanoseconds) and identity, and read again as soon as
// any of them differs: a file changed, replaced or deleted on disk shows its
// new author at the next rebuild. The time is always read afresh. Only plain
// files are opened; anything else has no author.
PdfMetadata read_pdf_metadata(const std::string& path);

// The modification time in seconds since the epoch, with its fraction; 0
// when it cannot be read.
double modification_seconds(const std::string& path);

}  // namespace tavrix::queue
