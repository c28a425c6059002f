#pragma once
// An open document and its pages, on the calling thread's context.

#include "pdf/handles.h"

#include <string>

namespace tavrix::pdf {

class Page {
public:
    Page(fz_context* ctx, fz_page* page) noexcept : handle_(ctx, page) {}
    fz_page* get() const noexcept { return handle_.get(); }
    fz_context* ctx() const noexcept { return handle_.ctx(); }
    fz_rect bounds() const;

private:
    PageHandle handle_;
};

// The message of the error that opening a document which needs a user
// password throws.
inline constexpr const char* kPasswordRequiredMessage = "PDF 需要密码";

class Document {
public:
    // Opens the file at path (UTF-8); throws PdfError when MuPDF cannot, and
    // when the document needs a user password (one that opens without a
    // password, protected by an owner password alone, opens).
    static Document open(const std::string& path);
    // Opens a PDF held in memory; the bytes are copied, so the caller may
    // release them at once. Throws PdfError as open does.
    static Document open_memory(const void* data, size_t size);

    fz_document* get() const noexcept { return handle_.get(); }
    fz_context* ctx() const noexcept { return handle_.ctx(); }

    // The page count the document claims; throws PdfError when it is
    // negative, which no real document has.
    int page_count() const;
    Page load_page(int index) const;
    bool needs_password() const;
    // The document information's author; empty when there is none.
    std::string author() const;

private:
    explicit Document(DocumentHandle handle) noexcept : handle_(std::move(handle)) {}
    // The opened document, or the password error (the handle is released).
    static Document readable(DocumentHandle handle);
    DocumentHandle handle_;
};

}  // namespace tavrix::pdf
