// Progress reporting from any thread: every update is posted to the window
// thread, in order, and applied to the widget found there at that moment.

#include "app/tavrix_tool.h"
#include "tcl/post_queue.h"
#include "text/text_truncate.h"
#include "ui/progress_bar_canvas.h"

namespace tavrix {

void TavrixTool::_set_progress(double value) {
    post([this, value] { progress_bar->set(value); });
}

void TavrixTool::_set_progress_text(const std::string& text) {
    post([this, text] { tk->call({progress_label, "configure", "-text", text}); });
}

std::string TavrixTool::_truncate_progress_text(const std::string& text, size_t max_chars) {
    return truncate_text(text, max_chars);
}

}  // namespace tavrix
