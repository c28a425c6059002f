#pragma once
// The start-up error log: one framed record per failed start, appended to
// "startup_error.log" in the program's folder.

#include "app/env_snapshot.h"

#include <exception>
#include <filesystem>
#include <functional>

namespace tavrix {

// The log's path: in the program's folder, or in the current directory when
// that folder cannot be determined.
std::filesystem::path _get_startup_log_path();

// Appends one record for exc to the start-up error log. Never fails.
void _write_startup_error_log(std::exception_ptr exc) noexcept;

// Appends one record to file, with the snapshot that take_snapshot gives.
// Never fails; what was written before a failure stays in the file.
void write_startup_error_record(const std::filesystem::path& file, std::exception_ptr exc,
                                const std::function<RuntimeEnvSnapshot()>& take_snapshot) noexcept;

}  // namespace tavrix
