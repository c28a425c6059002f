/*
 * Formats drop data for the log and undoes the one-character-per-byte form of dropped names.
 * quoted_paths quotes each path with quoted_text. repair_dropped_name and dropped_path both map
 * the name back to bytes through one_byte_per_character, then test whether those bytes decode as
 * UTF-8.
 */
#include "queue/drop_text.h"

#include "text/utf8.h"

#include <cstdio>
#include <optional>

namespace tavrix::queue {

std::string quoted_text(std::string_view text) {
    const bool has_single = text.find('\'') != std::string_view::npos;
    const bool has_double = text.find('"') != std::string_view::npos;
    // Example: it's is written in double quotes as "it's". A text holding both kinds of quote
    // stays in single quotes and escapes each single quote.
    const char quote = has_single && !has_double ? '"' : '\'';
    std::string out(1, quote);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == quote) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char hex[5];
            // Five bytes hold the backslash, the x, two hex digits and the terminator, so 0x01
            // becomes \x01.
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    out += quote;
    return out;
}

std::string quoted_paths(const std::vector<std::string>& paths, bool data_was_empty) {
    if (data_was_empty) return "[]";
    std::string out = "(";
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) out += ", ";
        out += quoted_text(paths[i]);
    }
    // A single path gets a trailing comma, as in ('/a.pdf',).
    if (paths.size() == 1) out += ',';
    return out + ")";
}

namespace {

// The characters of name taken as bytes; none when one of them is above
// U+00FF or name is no UTF-8 itself.
std::optional<std::string> one_byte_per_character(const std::string& name) {
    const auto chars = decode_utf8(name);
    if (!chars) return std::nullopt;
    std::string bytes;
    bytes.reserve(chars->size());
    for (char32_t c : *chars) {
        if (c > 0xFF) return std::nullopt;
        bytes += static_cast<char>(c);
    }
    return bytes;
}

}  // namespace

std::string repair_dropped_name(const std::string& name) {
    const auto bytes = one_byte_per_character(name);
    return bytes && decode_utf8(*bytes) ? *bytes : name;
}

std::string dropped_path(const std::string& name, const std::function<bool(const std::string&)>& exists) {
    const auto bytes = one_byte_per_character(name);
    // Plain ASCII maps to itself, so it returns at once without asking the disk.
    if (!bytes || *bytes == name) return name;
    if (decode_utf8(*bytes)) return *bytes;
    // When the bytes are not UTF-8 either, they are taken only if they exist on disk and the
    // received name does not; otherwise the name stays as it came.
    return exists(*bytes) && !exists(name) ? *bytes : name;
}

}  // namespace tavrix::queue
