/*
 * Builds a file URL by percent-encoding each byte of the generic path that lies outside the kept
 * set. A multibyte UTF-8 character therefore becomes several escapes.
 */
#include "platform/file_url.h"

namespace tavrix::platform {
namespace {

bool kept_as_is(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string file_url(const std::filesystem::path& absolute) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string path = absolute.generic_string();
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    std::string url = "file://";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (kept_as_is(c)) {
            url += ch;
        } else {
            url += '%';
            // The high nibble comes first: a blank (0x20) becomes %20, and the byte 0xE6 becomes
            // %E6.
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url;
}

}  // namespace tavrix::platform
