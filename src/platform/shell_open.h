#pragma once
// Hands a folder to the desktop's file manager, or a web page to the
// default browser. The opener is started with an argument vector, never
// through a shell, so a name holding quotes, `;`, `$()` or a leading `-`
// reaches it as just that name. The call returns as soon as the opener has
// started; it neither waits for it nor leaves it behind as a zombie.

#include <filesystem>
#include <string>
#include <vector>

namespace tavrix::platform {

// Shows folder in the file manager. Throws std::system_error when the opener
// cannot be started, std::invalid_argument for an empty path.
void open_folder(const std::filesystem::path& folder);

// Shows the page at url in the default browser. Throws std::system_error
// when the opener cannot be started, std::invalid_argument for a text that
// is no web address.
void open_web_page(const std::string& url);

// The argument vector that opens target, the opener first. A relative target
// is made absolute against the current folder, so that it can never be taken
// for an option (the opener knows no "--").
std::vector<std::string> folder_opener_argv(const std::filesystem::path& folder);
std::vector<std::string> web_page_opener_argv(const std::string& url);

}  // namespace tavrix::platform
