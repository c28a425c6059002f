/*
 * Checks horizontal_padding against each ttk padding form: an empty list gives 0, one or two
 * values count the first twice, and three or four add the first and third.
 */
#include "ui/table_column_room.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(TableColumnRoom, HorizontalPaddingOfEachTtkPaddingForm) {
    const struct {
        std::vector<int> padding;
        int room;
    } cases[] = {
        {{}, 0}, {{8}, 16}, {{8, 6}, 16}, {{3, 6, 5}, 8}, {{3, 6, 5, 7}, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(horizontal_padding(c.padding), c.room) << c.padding.size();
}

}  // namespace
}  // namespace tavrix
