/*
 * Each BatchSink override writes to its own private field, and each getter below returns a copy,
 * all under mutex_. The stats are optional, so a test can tell "never stored" from "stored empty".
 * The pack is loaded once in the constructor and only read afterwards.
 */
#pragma once
// A BatchSink without a window: keeps what a batch worker reports, in
// order, and answers with the shipped Chinese texts.

#include "app/language_pack.h"
#include "batch/batch_sink.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavrix::test {

class BatchRecorder : public batch::BatchSink {
public:
    BatchRecorder();

    // Public and not guarded by mutex_, so a test sets it before a worker reads it.
    batch::BatchOptions options;  // what read_options answers

    batch::BatchOptions read_options() override;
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

    // Copies taken under the lock.
    std::vector<std::string> lines() const;
    std::vector<std::string> progress_texts() const;
    std::vector<double> progress_values() const;
    std::vector<std::string> current_files() const;
    std::vector<std::string> current_states() const;
    std::vector<std::string> results() const;  // "total|elapsed|stats"
    int button_refreshes() const;
    std::string last_output_dir() const;
    std::optional<std::vector<std::string>> stats_lines() const;
    std::optional<std::string> stats_summary() const;

private:
    LanguagePack pack_;
    // Mutable so the const getters can lock it.
    mutable std::mutex mutex_;
    // Each list grows by one entry per call, in the order the calls arrive.
    std::vector<std::string> lines_, progress_texts_, current_files_, current_states_, results_;
    std::vector<double> progress_values_;
    int button_refreshes_ = 0;
    std::string last_output_dir_;
    std::optional<std::vector<std::string>> stats_lines_;
    std::optional<std::string> stats_summary_;
};

}  // namespace tavrix::test
