/*
 * Picks the folder the directory dialog starts in and the folder the open button shows. Both come
 * from the field's folder, the last output folder and, for the dialog only, home, and both use one
 * check that a path is a non-empty existing directory.
 */
#include "ui/output_folder_choice.h"

#include <filesystem>
#include <system_error>

namespace tavrix {
namespace {

bool is_existing_folder(const std::string& path) {
    // The error_code overload reports a failing file-system query as false instead of throwing, so
    // an unreadable path counts as no folder.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string browse_start_folder(const std::string& field_dir, const std::string& last_output_dir,
                                const std::string& home) {
    std::string start = field_dir.empty() ? last_output_dir : field_dir;
    if (start.empty()) start = home;
    if (!is_existing_folder(start)) start = home;
    return start;
}

std::optional<std::string> folder_to_open(const std::string& field_dir, const std::string& last_output_dir) {
    // A non-empty field wins even when it names no folder: the result is then none, with no fall
    // back to the last output folder.
    const std::string& folder = field_dir.empty() ? last_output_dir : field_dir;
    if (!is_existing_folder(folder)) return std::nullopt;
    return folder;
}

}  // namespace tavrix
