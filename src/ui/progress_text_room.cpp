/*
 * Lets the progress text area grow past the row by first taking half the extra height from each
 * spacing, then growing the row by what the spacings cannot give.
 */
#include "ui/progress_text_room.h"

#include <algorithm>

namespace tavrix {

ProgressTextRoom progress_text_room(int row_height, int text_height, int gap_above, int gap_below) {
    const int extra = std::max(0, text_height - row_height);
    // Row 20, text 27, gaps 4 and 6: extra 7, above gives min(4, 4) = 4, below gives 3, so the
    // result is area 27 with gaps 0 and 3.
    int from_above = std::min(gap_above, extra - extra / 2);
    const int from_below = std::min(gap_below, extra - from_above);
    // Asked again so that above covers what below could not: with gaps 6 and 1, above first gives
    // 4, below 1, then above gives 6, leaving gaps 0 and 0.
    from_above = std::min(gap_above, extra - from_below);
    return {std::max(row_height, text_height), gap_above - from_above, gap_below - from_below};
}

}  // namespace tavrix
