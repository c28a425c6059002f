#pragma once
// The window's progress bar: a canvas with a grey track, a blue fill growing
// from the left and the percentage centred on top.

#include "tcl/interp.h"

#include <string>

namespace tavrix {

class ProgressBarCanvas {
public:
    // Creates the canvas at path. extra_options are passed to the canvas
    // unchanged (for example -width).
    ProgressBarCanvas(tcl::Interp& interp, const std::string& path, int height = 26,
                      const std::string& bg_color = "#E0E0E0", const std::string& bar_color = "#2196F3",
                      const tcl::Args& extra_options = {});

    const std::string& path() const { return path_; }
    double value() const { return _value; }

    // Limits value to 0..100, stores it and redraws at once. Window thread.
    void set(double value);
    // Lays the bar out for the canvas's current size.
    void _redraw();

private:
    tcl::Interp& interp_;
    std::string path_;
    double _value = 0;
    std::string _bg_rect, _bar_rect, _text;
};

}  // namespace tavrix
