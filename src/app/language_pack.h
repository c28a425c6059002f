#pragma once
// Language packs: flat maps from dotted keys to texts with named
// placeholders, read from UTF-8 JSON files, and the text lookup over them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tavrix {

using LanguagePack = std::unordered_map<std::string, std::string>;

// A named value for a placeholder: a whole number or a text.
struct NamedValue {
    template <class T>
        requires std::is_integral_v<T>
    NamedValue(std::string n, T v) : name(std::move(n)), text(std::to_string(v)) {}
    NamedValue(std::string n, std::string v) : name(std::move(n)), text(std::move(v)) {}
    NamedValue(std::string n, const char* v) : name(std::move(n)), text(v) {}

    std::string name;
    std::string text;
};
using NamedValues = std::vector<NamedValue>;

// The pack in a file's bytes; the empty pack when they are not strict UTF-8
// JSON whose top level is an object, or begin with a byte-order mark. A
// member whose value is not a string keeps its JSON text.
LanguagePack parse_language_pack(std::string_view bytes);
// The pack in a file; the empty pack when it cannot be read or parsed.
LanguagePack load_language_pack_file(const std::filesystem::path& file);

// Fills {name} placeholders and turns doubled braces into single ones. All or
// nothing: nullopt when a placeholder names no given value, is not a plain
// name, or a single brace has no partner.
std::optional<std::string> fill_placeholders(std::string_view text, const NamedValues& values);

// The text of key: from current, else from fallback, else the key itself;
// filled when values are given (the unfilled text when filling fails).
std::string lookup_text(const LanguagePack& current, const LanguagePack& fallback, std::string_view key,
                        const NamedValues& values);

}  // namespace tavrix
