// The print-mode and speed handlers of the option row.

#include "app/tavrix_tool.h"
#include "ui/widget_texts.h"

namespace tavrix {

void TavrixTool::_on_mode_change() {
    retext_widgets(*this, &TavrixTool::mode_label, &TavrixTool::speed_low_rb);
}

void TavrixTool::_on_speed_change() {
    // The displayed text, in the language of this moment, selects the render
    // resolution of the next batch.
    precision_var.set(t(speed_var.get() == "high" ? "speed.high" : "speed.low"));
}

}  // namespace tavrix
