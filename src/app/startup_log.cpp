/*
 * Writes framed start-up error records: a header with the local time, the environment snapshot, a
 * dashed rule and the failure report.
 */
#include "app/startup_log.h"

#include "text/failure_report.h"
#include "app/log_line.h"
#include "platform/program_path.h"

#include <fstream>
#include <string>

namespace tavrix {

std::filesystem::path _get_startup_log_path() {
    try {
        return platform::program_folder() / "startup_error.log";
    } catch (const std::exception&) {
        // program_folder threw, so the current directory is used instead.
        return std::filesystem::current_path() / "startup_error.log";
    }
}

void write_startup_error_record(const std::filesystem::path& file, std::exception_ptr exc,
                                const std::function<RuntimeEnvSnapshot()>& take_snapshot) noexcept {
    try {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (!out) return;
        // Turned on after the open check, so each failed write throws into the catch below.
        out.exceptions(std::ios::badbit | std::ios::failbit);
        const std::string rule(80, '=');
        // Each piece is flushed on its own, so a later failure, such as a throwing snapshot,
        // leaves the earlier parts in the file.
        out << rule << "\n" << std::flush;
        out << "[" << format_local_time(LogClock::now()) << "]" << std::flush;
        out << " Startup error\n" << std::flush;
        out << rule << "\n" << std::flush;
        out << _format_env_snapshot(take_snapshot()) << "\n" << std::flush;
        out << std::string(80, '-') << "\n" << std::flush;
        out << format_failure_report(exc) << std::flush;
        out << "\n" << std::flush;
    } catch (...) {
        // Diagnostics never stop the program.
    }
}

void _write_startup_error_log(std::exception_ptr exc) noexcept {
    try {
        write_startup_error_record(_get_startup_log_path(), exc, _get_runtime_env_snapshot);
    } catch (...) {
    }
}

}  // namespace tavrix
