#pragma once
// A page's text as the text-span test reads it: blocks of lines of spans.

#include <mupdf/fitz.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrix::detect {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A run of consecutive characters of one line that agree in font name, font
// size, font style flags and colour.
struct TextSpan {
    int color = 0;                    // 0xRRGGBB
    std::string text;                 // UTF-8
    double size = 0;                  // widened from single precision
    std::optional<std::string> font;  // without a subset prefix; none when the characters have no font
    Box bbox;                         // union of the characters' boxes
};

struct TextLine {
    std::vector<TextSpan> spans;
};

inline constexpr int kTextBlock = 0;

struct TextBlock {
    int type = kTextBlock;  // only text blocks carry lines
    std::vector<TextLine> lines;
};

// A page's structured text (made with whitespace preserved: ligatures
// expanded, no images) as blocks of lines of spans. Blocks and lines whose
// box does not meet the page's bounds are left out, and so are characters
// whose box does not, so that they belong to no span.
std::vector<TextBlock> list_text_blocks(fz_context* ctx, const fz_stext_page* stext, const fz_rect& bounds);

// A font name without its subset prefix: "ABCDEF+Helvetica" gives
// "Helvetica" (the first plus sign being the seventh character); any other
// name is returned unchanged.
std::string strip_subset_prefix(const std::string& name);

}  // namespace tavrix::detect
