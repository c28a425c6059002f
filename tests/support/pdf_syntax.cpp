/*
 * Parses a string of PDF syntax into an object by opening it as an in-memory MuPDF stream and
 * running MuPDF's object parser over it, with a lexer buffer that exists only for that parse.
 */
#include "support/pdf_syntax.h"

namespace tavrix::test {
namespace {

using pdf::guard;
using StreamHandle = pdf::Handle<fz_stream, fz_drop_stream>;

// Ties pdf_lexbuf_init and pdf_lexbuf_fin to scope, so the buffer is finished on every way out of
// parse_pdf_object, including an exception.
struct LexBuffer {
    fz_context* ctx;
    pdf_lexbuf buf;
    explicit LexBuffer(fz_context* c) : ctx(c) { pdf_lexbuf_init(ctx, &buf, PDF_LEXBUF_SMALL); }
    ~LexBuffer() { pdf_lexbuf_fin(ctx, &buf); }
    LexBuffer(const LexBuffer&) = delete;
    LexBuffer& operator=(const LexBuffer&) = delete;
};

}  // namespace

pdf::ObjHandle parse_pdf_object(fz_context* ctx, pdf_document* doc, const std::string& syntax) {
    const auto* data = reinterpret_cast<const unsigned char*>(syntax.data());
    const size_t size = syntax.size();
    StreamHandle stream(ctx, guard(ctx, [&] { return fz_open_memory(ctx, data, size); }));
    fz_stream* s = stream.get();
    LexBuffer lex(ctx);
    pdf_lexbuf* buf = &lex.buf;
    return pdf::ObjHandle(ctx, guard(ctx, [&] { return pdf_parse_stm_obj(ctx, doc, s, buf); }));
}

}  // namespace tavrix::test
