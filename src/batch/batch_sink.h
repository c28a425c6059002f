#pragma once
// Everything a batch worker asks of the window, and nothing more. The
// program backs it with the post queue; tests with a recorder.

#include "app/language_pack.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrix::batch {

// The processing options as the window holds them when a batch starts.
struct BatchOptions {
    std::string mode;       // "single", or anything else for double-sided
    std::string precision;  // the speed's displayed text
    double threshold_pct = 0.1;
    std::string output_base;  // "" = beside each source file
};

class BatchSink {
public:
    virtual ~BatchSink() = default;

    // Carried out on the window thread while the worker waits.
    virtual BatchOptions read_options() = 0;
    virtual void set_current_file(const std::string& text) = 0;
    virtual void set_current_state(const std::string& text) = 0;

    // Handed to the window thread; the worker does not wait.
    virtual void log(const std::string& message) = 0;
    virtual void set_progress(double value) = 0;
    virtual void set_progress_text(const std::string& text) = 0;
    // The result box, its texts looked up when it is shown.
    virtual void show_result(int total, const std::string& elapsed, const std::string& stats) = 0;
    // The Start and Pause buttons return to their idle looks.
    virtual void refresh_buttons() = 0;

    // State that outlives the batch, replaced whole.
    virtual void set_last_output_dir(const std::string& folder) = 0;
    virtual void store_stats(std::vector<std::string> lines, std::string summary) = 0;

    // The text of a language-pack key, in the language of this moment.
    virtual std::string text(std::string_view key, const NamedValues& values = {}) const = 0;
};

}  // namespace tavrix::batch
