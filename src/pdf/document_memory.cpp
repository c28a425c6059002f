/*
 * Opens a PDF held in memory by copying the caller's bytes into a MuPDF buffer and reading it as a
 * stream.
 */
#include "pdf/document.h"

namespace tavrix::pdf {
namespace {

using StreamHandle = Handle<fz_stream, fz_drop_stream>;

}  // namespace

Document Document::open_memory(const void* data, size_t size) {
    fz_context* ctx = context();
    const auto* bytes = static_cast<const unsigned char*>(data);
    fz_buffer* buf = guard(ctx, [&] { return fz_new_buffer_from_copied_data(ctx, bytes, size); });
    BufferHandle buffer(ctx, buf);
    // The stream keeps the buffer, and the document keeps the stream.
    fz_stream* stm = guard(ctx, [&] { return fz_open_buffer(ctx, buf); });
    // These handles release this function's own references on return or on a thrown error, leaving
    // the document as the last holder.
    StreamHandle stream(ctx, stm);
    fz_document* doc = guard(ctx, [&] { return fz_open_document_with_stream(ctx, "application/pdf", stm); });
    // readable releases the document and throws when it needs a user password.
    return Document::readable(DocumentHandle(ctx, doc));
}

}  // namespace tavrix::pdf
