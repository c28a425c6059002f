/*
 * Stores what a batch worker reports, each kind of report in its own list, counter or slot. Every
 * write and every getter takes the one mutex, and the getters return copies, so a test can read
 * while the worker is still writing. Texts come from the Chinese language pack loaded at
 * construction, and read_options hands back the preset public options by value.
 */
#include "support/batch_recorder.h"

namespace tavrix::test {

// TAVRIX_SOURCE_DIR is a string literal given at build time and joined with the pack's path; the
// three options are the defaults a worker sees until a test changes them.
BatchRecorder::BatchRecorder() : pack_(load_language_pack_file(TAVRIX_SOURCE_DIR "/local/zh.json")) {
    options.mode = "single";
    options.precision = "高精度";
    options.threshold_pct = 0.1;
}

// Returns a copy of the public options as they are when the worker asks, without taking the mutex.
batch::BatchOptions BatchRecorder::read_options() { return options; }

// The do/while(0) makes each use one statement, and the lock lasts only for that one push_back.
#define TAVRIX_RECORD(member, value)     \
    do {                                 \
        std::lock_guard lock(mutex_);    \
        member.push_back(value);         \
    } while (0)

void BatchRecorder::set_current_file(const std::string& text) { TAVRIX_RECORD(current_files_, text); }
void BatchRecorder::set_current_state(const std::string& text) { TAVRIX_RECORD(current_states_, text); }
void BatchRecorder::log(const std::string& message) { TAVRIX_RECORD(lines_, message); }
void BatchRecorder::set_progress(double value) { TAVRIX_RECORD(progress_values_, value); }
void BatchRecorder::set_progress_text(const std::string& text) { TAVRIX_RECORD(progress_texts_, text); }
void BatchRecorder::show_result(int total, const std::string& elapsed, const std::string& stats) {
    // Example: total 3, elapsed "00:02" and stats "ok" are stored as "3|00:02|ok".
    TAVRIX_RECORD(results_, std::to_string(total) + "|" + elapsed + "|" + stats);
}

#undef TAVRIX_RECORD

void BatchRecorder::refresh_buttons() {
    std::lock_guard lock(mutex_);
    ++button_refreshes_;
}

void BatchRecorder::set_last_output_dir(const std::string& folder) {
    std::lock_guard lock(mutex_);
    last_output_dir_ = folder;
}

// Each call replaces the earlier stats rather than adding to them, and once set, the optionals
// show that stats were stored at least once.
void BatchRecorder::store_stats(std::vector<std::string> lines, std::string summary) {
    std::lock_guard lock(mutex_);
    stats_lines_ = std::move(lines);
    stats_summary_ = std::move(summary);
}

// Takes no lock: the pack is only read after the constructor loads it.
std::string BatchRecorder::text(std::string_view key, const NamedValues& values) const {
    return lookup_text(pack_, {}, key, values);
}

std::vector<std::string> BatchRecorder::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}
std::vector<std::string> BatchRecorder::progress_texts() const {
    std::lock_guard lock(mutex_);
    return progress_texts_;
}
std::vector<double> BatchRecorder::progress_values() const {
    std::lock_guard lock(mutex_);
    return progress_values_;
}
std::vector<std::string> BatchRecorder::current_files() const {
    std::lock_guard lock(mutex_);
    return current_files_;
}
std::vector<std::string> BatchRecorder::current_states() const {
    std::lock_guard lock(mutex_);
    return current_states_;
}
std::vector<std::string> BatchRecorder::results() const {
    std::lock_guard lock(mutex_);
    return results_;
}
int BatchRecorder::button_refreshes() const {
    std::lock_guard lock(mutex_);
    return button_refreshes_;
}
std::string BatchRecorder::last_output_dir() const {
    std::lock_guard lock(mutex_);
    return last_output_dir_;
}
std::optional<std::vector<std::string>> BatchRecorder::stats_lines() const {
    std::lock_guard lock(mutex_);
    return stats_lines_;
}
std::optional<std::string> BatchRecorder::stats_summary() const {
    std::lock_guard lock(mutex_);
    return stats_summary_;
}

}  // namespace tavrix::test
