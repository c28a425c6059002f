// The room for the two-line progress text: taken out of the spacing around
// the progress row, so that the widgets around it keep their places.

#include "ui/progress_text_room.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(ProgressTextRoom, TakesTheExtraHeightOutOfTheSpacingHalfFromEachSide) {
    const struct {
        int row, text, above, below;
        ProgressTextRoom room;
    } cases[] = {
        {24, 20, 8, 6, {24, 8, 6}},   // one line fits the row: nothing changes
        {24, 24, 8, 6, {24, 8, 6}},
        {24, 32, 8, 6, {32, 4, 2}},   // two lines of 15 pixels beside a 24-pixel bar
        {24, 33, 8, 6, {33, 3, 2}},   // the odd pixel comes from above
        {24, 36, 8, 6, {36, 2, 0}},   // below is used up: the rest from above
        {24, 38, 8, 6, {38, 0, 0}},   // every spacing used
        {24, 44, 8, 6, {44, 0, 0}},   // more than the spacing can give: the row grows
        {24, 30, 1, 6, {30, 0, 1}},   // above is used up: the rest from below
    };
    for (const auto& c : cases) {
        const ProgressTextRoom room = progress_text_room(c.row, c.text, c.above, c.below);
        EXPECT_EQ(room.area_height, c.room.area_height) << c.text;
        EXPECT_EQ(room.gap_above, c.room.gap_above) << c.text;
        EXPECT_EQ(room.gap_below, c.room.gap_below) << c.text;
        // The row and its spacing take the same height as before, unless
        // the spacing could not give enough.
        const int before = c.above + std::max(c.row, 0) + c.below;
        const int after = room.gap_above + room.area_height + room.gap_below;
        EXPECT_EQ(after, std::max(before, c.text)) << c.text;
    }
}

}  // namespace
}  // namespace tavrix
