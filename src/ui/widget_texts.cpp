/*
 * Holds the one table that pairs each widget's path member of TavrixTool with the language key of
 * its text, in the order the language switch re-texts them. Lookups compare member pointers in a
 * linear search and throw std::logic_error for a member not in the table. retext_widgets covers a
 * contiguous run of the table, so table order decides which widgets a run includes, and widgets
 * whose path is still empty are passed over.
 */
#include "ui/widget_texts.h"

#include "app/tavrix_tool.h"

#include <algorithm>
#include <stdexcept>

namespace tavrix {
namespace {

using T = TavrixTool;

// Order matters: a run given by its first and last member covers every entry between them, so an
// entry put inside a run is re-texted with it.
const WidgetText kWidgetTexts[] = {
    {&T::header_title, "app.header"},
    {&T::select_pdf_label, "toolbar.select_pdf"},
    {&T::btn_add_file, "toolbar.add_file"},
    {&T::btn_add_folder, "toolbar.add_folder"},
    {&T::btn_stats, "toolbar.stats"},
    {&T::btn_clear, "toolbar.clear"},
    {&T::btn_delete, "toolbar.delete"},
    {&T::btn_about, "toolbar.about"},
    {&T::btn_manual, "toolbar.manual"},
    {&T::btn_logs, "toolbar.logs"},
    {&T::lang_btn, "toolbar.lang"},
    {&T::mode_label, "mode.label"},
    {&T::mode_single_rb, "mode.single"},
    {&T::mode_double_rb, "mode.double"},
    {&T::speed_label, "speed.label"},
    {&T::speed_high_rb, "speed.high"},
    {&T::speed_low_rb, "speed.low"},
    {&T::output_label, "output.label"},
    {&T::btn_browse, "output.browse"},
    {&T::btn_open_output, "output.open"},
    {&T::progress_text_label, "progress.label"},
    {&T::_start_btn, "button.start"},
    {&T::log_title_label, "log.title"},
    {&T::log_copy_btn, "log.copy"},
};

const WidgetText* find(WidgetMember widget) {
    const auto it = std::find_if(std::begin(kWidgetTexts), std::end(kWidgetTexts),
                                 [widget](const WidgetText& entry) { return entry.widget == widget; });
    if (it == std::end(kWidgetTexts)) throw std::logic_error("widget without a text key");
    // find_if over a plain array yields a pointer, which is returned as the entry.
    return it;
}

}  // namespace

std::span<const WidgetText> widget_texts() { return kWidgetTexts; }

std::string_view text_key(WidgetMember widget) { return find(widget)->key; }

std::string widget_text(const TavrixTool& tool, WidgetMember widget) { return tool.t(text_key(widget)); }

void retext_widgets(TavrixTool& tool, WidgetMember first, WidgetMember last) {
    const WidgetText* begin = find(first);
    const WidgetText* end = find(last) + 1;
    // first and last may be the same entry (a run of one). A last placed before first gives end no
    // greater than begin and throws before any widget changes.
    if (end <= begin) throw std::logic_error("widget text run out of order");
    for (const WidgetText* entry = begin; entry != end; ++entry) {
        // The member pointer reads the widget's path string out of the tool object.
        const std::string& path = tool.*(entry->widget);
        if (!path.empty()) tool.tk->call({path, "configure", "-text", tool.t(entry->key)});
    }
}

}  // namespace tavrix
