// The window-thread side of a batch: the pause button and the looks of the
// start and pause buttons.

#include "app/tavrix_tool.h"

namespace tavrix {
namespace {

constexpr const char* kDisabledStartForeground = "#374151";

}  // namespace

void TavrixTool::_toggle_pause() {
    if (!processing) return;
    if (paused) {
        paused = false;
        pause_event.set();
        _log(t("button.resume") + "...");
    } else {
        paused = true;
        pause_event.clear();
        _log(t("button.pause") + " " + t("status.processing"));
    }
    _update_pause_button();
}

void TavrixTool::_update_pause_button() {
    if (_pause_btn.empty()) return;
    tk->call({_pause_btn, "configure", "-text", t(processing && paused ? "button.resume" : "button.pause")});
}

void TavrixTool::_set_processing_state(bool) { _refresh_start_button_state(); }

void TavrixTool::_refresh_start_button_state() {
    if (_start_btn.empty()) return;
    if (processing) {
        // Tk's default disabled foreground is grey: on the grey background the
        // label would vanish, so the disabled label is a dark grey.
        tk->call({_start_btn, "configure", "-state", "disabled", "-background", "#9CA3AF", "-activebackground",
                  "#9CA3AF", "-disabledforeground", kDisabledStartForeground});
    } else {
        tk->call({_start_btn, "configure", "-state", "normal", "-background", "#18A34A", "-foreground", "white",
                  "-activebackground", "#13813A", "-activeforeground", "white"});
    }
}

}  // namespace tavrix
