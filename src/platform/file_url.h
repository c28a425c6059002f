#pragma once
// The file: address of a local file, for handing a page on disk to the
// browser.

#include <filesystem>
#include <string>

namespace tavrix::platform {

// "file://" followed by the absolute path with forward slashes, every byte
// but the unreserved characters (letters, digits, "-", ".", "_", "~") and
// "/" written as "%" and two upper-case hex digits, so that blanks, "#",
// "?", "%" and non-ASCII names survive as part of the path. A path that
// does not begin with "/" (a drive letter) gets one in front.
std::string file_url(const std::filesystem::path& absolute);

}  // namespace tavrix::platform
