/*
 * Reads language packs from JSON bytes or files and resolves texts from them.
 * load_language_pack_file reads the whole file and hands the bytes to parse_language_pack.
 * lookup_text picks a text from the current pack, the fallback pack or the key itself, and
 * fill_placeholders substitutes named values into it.
 */
#include "app/language_pack.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace tavrix {
namespace {

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

bool is_plain_name(std::string_view s) {
    if (s.empty() || !is_name_start(s.front())) return false;
    for (char c : s) {
        if (!is_name_char(c)) return false;
    }
    return true;
}

// The first value with the given name wins when names repeat.
const std::string* find_value(const NamedValues& values, std::string_view name) {
    for (const auto& v : values) {
        if (v.name == name) return &v.text;
    }
    return nullptr;
}

}  // namespace

LanguagePack parse_language_pack(std::string_view bytes) {
    // A leading UTF-8 byte-order mark makes the whole pack empty rather than being skipped.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return {};
    // With exceptions off, malformed input yields a discarded value, which is not an object and so
    // also gives the empty pack.
    nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return {};
    LanguagePack pack;
    for (const auto& [key, value] : doc.items()) {
        // Non-string members keep their JSON text: a value 5 becomes "5", and true becomes "true".
        pack[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return pack;
}

LanguagePack load_language_pack_file(const std::filesystem::path& file) {
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return {};
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return {};
        return parse_language_pack(bytes);
    } catch (const std::exception&) {
        // Unreadable (a folder, an I/O error): the empty pack.
        return {};
    }
}

std::optional<std::string> fill_placeholders(std::string_view text, const NamedValues& values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{') {
            // Example: "{{a}} {n}" with n=3 gives "{a} 3"; each doubled brace is copied once, and
            // {n} is replaced.
            if (i + 1 < text.size() && text[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = text.find('}', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            std::string_view name = text.substr(i + 1, close - i - 1);
            if (!is_plain_name(name)) return std::nullopt;
            const std::string* value = find_value(values, name);
            if (!value) return std::nullopt;
            out += *value;
            i = close;
        } else if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            // A lone closing brace makes the whole fill fail.
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

std::string lookup_text(const LanguagePack& current, const LanguagePack& fallback, std::string_view key,
                        const NamedValues& values) {
    std::string k(key);
    std::string text;
    if (auto it = current.find(k); it != current.end()) {
        text = it->second;
    } else if (auto fb = fallback.find(k); fb != fallback.end()) {
        text = fb->second;
    } else {
        text = k;
    }
    // Without values the text returns unfilled, so doubled braces stay doubled.
    if (values.empty()) return text;
    auto filled = fill_placeholders(text, values);
    return filled ? *filled : text;
}

}  // namespace tavrix
