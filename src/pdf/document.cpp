#include "pdf/document.h"

#include "pdf/pdf_error.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tavrix::pdf {

fz_rect Page::bounds() const {
    fz_context* c = ctx();
    fz_page* p = get();
    return guard(c, [&] { return fz_bound_page(c, p); });
}

Document Document::open(const std::string& path) {
    // Opening a pipe waits for a writer and a device may never end, so only
    // plain files are read; a missing file is left to MuPDF's own message.
    std::error_code error;
    const auto status = std::filesystem::status(std::u8string(path.begin(), path.end()), error);
    if (!error && status.type() != std::filesystem::file_type::regular) {
        throw PdfError(FZ_ERROR_GENERIC, "cannot open " + path + ": not a regular file");
    }
    fz_context* ctx = context();
    const char* name = path.c_str();
    fz_document* doc = guard(ctx, [&] { return fz_open_document(ctx, name); });
    return Document::readable(DocumentHandle(ctx, doc));
}

Document Document::readable(DocumentHandle handle) {
    Document doc(std::move(handle));
    // Without its user password a document opens, but every page reads as
    // empty: judged and split, it would pass for black and white.
    if (doc.needs_password()) throw PdfError(FZ_ERROR_GENERIC, kPasswordRequiredMessage);
    return doc;
}

int Document::page_count() const {
    fz_context* c = ctx();
    fz_document* d = get();
    const int count = guard(c, [&] { return fz_count_pages(c, d); });
    // MuPDF passes on whatever the page tree's /Count holds: a negative one
    // would read as a document with nothing to do, and pass for done.
    if (count < 0) throw PdfError(FZ_ERROR_GENERIC, "PDF 页数无效: " + std::to_string(count));
    return count;
}

Page Document::load_page(int index) const {
    fz_context* c = ctx();
    fz_document* d = get();
    fz_page* page = guard(c, [&] { return fz_load_page(c, d, index); });
    return Page(c, page);
}

bool Document::needs_password() const {
    fz_context* c = ctx();
    fz_document* d = get();
    return guard(c, [&] { return fz_needs_password(c, d) != 0; });
}

std::string Document::author() const {
    if (needs_password()) return {};
    fz_context* c = ctx();
    fz_document* d = get();
    std::vector<char> buf(1024);
    char* data = buf.data();
    int size = static_cast<int>(buf.size());
    int needed = guard(c, [&] { return fz_lookup_metadata(c, d, FZ_META_INFO_AUTHOR, data, size); });
    if (needed <= 0) return {};
    if (needed > size) {
        buf.resize(static_cast<size_t>(needed));
        data = buf.data();
        size = needed;
        guard(c, [&] { return fz_lookup_metadata(c, d, FZ_META_INFO_AUTHOR, data, size); });
    }
    return std::string(buf.data());
}

}  // namespace tavrix::pdf
