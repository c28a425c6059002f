#pragma once
// The batch worker's way to the main window: waits for the window thread
// where the worker needs an answer or an ordered text, posts everything else.

#include "batch/batch_sink.h"

namespace tavrix {
class TavrixTool;
}

namespace tavrix::batch {

class WindowBatchSink final : public BatchSink {
public:
    explicit WindowBatchSink(TavrixTool& tool) : tool_(tool) {}

    BatchOptions read_options() override;
    void set_current_file(const std::string& text) override;
    void set_current_state(const std::string& text) override;
    void log(const std::string& message) override;
    void set_progress(double value) override;
    void set_progress_text(const std::string& text) override;
    void show_result(int total, const std::string& elapsed, const std::string& stats) override;
    void refresh_buttons() override;
    void set_last_output_dir(const std::string& folder) override;
    void store_stats(std::vector<std::string> lines, std::string summary) override;
    std::string text(std::string_view key, const NamedValues& values = {}) const override;

private:
    TavrixTool& tool_;
};

}  // namespace tavrix::batch
