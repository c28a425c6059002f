// The print-mode and speed handlers of the option row.

#include "app/tavrix_tool.h"

namespace tavrix {

void TavrixTool::_on_mode_change() {
    const std::pair<const std::string*, const char*> texts[] = {
        {&mode_label, "mode.label"},   {&mode_single_rb, "mode.single"}, {&mode_double_rb, "mode.double"},
        {&speed_label, "speed.label"}, {&speed_high_rb, "speed.high"},   {&speed_low_rb, "speed.low"},
    };
    for (const auto& [widget, key] : texts) {
        if (!widget->empty()) tk->call({*widget, "configure", "-text", t(key)});
    }
}

void TavrixTool::_on_speed_change() {
    // The displayed text, in the language of this moment, selects the render
    // resolution of the next batch.
    precision_var.set(t(speed_var.get() == "high" ? "speed.high" : "speed.low"));
}

}  // namespace tavrix
