#include "detect/text_listing.h"

#include "text/utf8.h"

#include <algorithm>
#include <cstring>

namespace tavrix::detect {
namespace {

// Closed boxes meet when they share at least one point, so that a character
// of zero width on the page still counts.
bool meets(const fz_rect& a, const fz_rect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// What makes characters of one line part of the same span. MuPDF 1.21's
// characters carry no alpha, character flags or bidi level, so font name,
// size, font style and colour are all there is to compare.
struct SpanStyle {
    const char* font_name;  // null when the character has no font
    float size;
    int font_flags;
    int color;

    bool operator==(const SpanStyle& o) const {
        const bool same_name = font_name == o.font_name ||
                               (font_name && o.font_name && std::strcmp(font_name, o.font_name) == 0);
        return same_name && size == o.size && font_flags == o.font_flags && color == o.color;
    }
};

SpanStyle style_of(fz_context* ctx, const fz_stext_char* ch) {
    SpanStyle style{nullptr, ch->size, 0, ch->color};
    if (ch->font) {
        style.font_name = fz_font_name(ctx, ch->font);
        style.font_flags = (fz_font_is_bold(ctx, ch->font) ? 1 : 0) | (fz_font_is_italic(ctx, ch->font) ? 2 : 0) |
                           (fz_font_is_serif(ctx, ch->font) ? 4 : 0) | (fz_font_is_monospaced(ctx, ch->font) ? 8 : 0);
    }
    return style;
}

TextLine list_spans(fz_context* ctx, const fz_stext_line* line, const fz_rect& page_bounds) {
    TextLine out;
    SpanStyle current{};
    for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
        const fz_rect box = fz_rect_from_quad(ch->quad);
        if (!meets(box, page_bounds)) continue;
        const SpanStyle style = style_of(ctx, ch);
        if (out.spans.empty() || !(style == current)) {
            TextSpan span;
            span.color = ch->color;
            span.size = static_cast<double>(ch->size);
            if (style.font_name) span.font = strip_subset_prefix(style.font_name);
            span.bbox = Box{box.x0, box.y0, box.x1, box.y1};
            out.spans.push_back(std::move(span));
            current = style;
        } else {
            Box& b = out.spans.back().bbox;
            b.x0 = std::min(b.x0, static_cast<double>(box.x0));
            b.y0 = std::min(b.y0, static_cast<double>(box.y0));
            b.x1 = std::max(b.x1, static_cast<double>(box.x1));
            b.y1 = std::max(b.y1, static_cast<double>(box.y1));
        }
        append_utf8(out.spans.back().text, ch->c < 0 ? char32_t{0xFFFD} : static_cast<char32_t>(ch->c));
    }
    return out;
}

}  // namespace

std::string strip_subset_prefix(const std::string& name) {
    // Counted in characters; '+' never occurs inside a multi-byte sequence.
    const size_t plus = name.find('+');
    if (plus == std::string::npos) return name;
    size_t chars_before = 0;
    for (size_t i = 0; i < plus; ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) ++chars_before;
    }
    return chars_before == 6 ? name.substr(plus + 1) : name;
}

std::vector<TextBlock> list_text_blocks(fz_context* ctx, const fz_stext_page* stext, const fz_rect& bounds) {
    std::vector<TextBlock> blocks;
    for (const fz_stext_block* block = stext->first_block; block; block = block->next) {
        if (!meets(block->bbox, bounds)) continue;
        TextBlock& out = blocks.emplace_back();
        out.type = block->type;
        if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
        for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
            if (!meets(line->bbox, bounds)) continue;
            out.lines.push_back(list_spans(ctx, line, bounds));
        }
    }
    return blocks;
}

}  // namespace tavrix::detect
