#pragma once
// Room for the progress text beside the bar: two lines in the fixed-width
// area, so that a text cut to its full length is shown whole.

namespace tavrix {

struct ProgressTextRoom {
    int area_height;  // height of the text area
    int gap_above;    // spacing kept between the row above and the progress row
    int gap_below;    // spacing kept between the progress row and the line below
};

// The progress row stands row_height high without its text area, with the
// spacings gap_above and gap_below around it; the text needs text_height.
// The area takes what it needs beyond the row's height out of the two
// spacings, half from each (the odd pixel from above), so that the bar, the
// rows above and the lines below stay where they were. Only what the
// spacings cannot give makes the row taller.
ProgressTextRoom progress_text_room(int row_height, int text_height, int gap_above, int gap_below);

}  // namespace tavrix
