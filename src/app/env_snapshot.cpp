/*
 * Builds the runtime environment snapshot as an ordered list of key and value pairs and turns it
 * into log text. _get_runtime_env_snapshot reads operating-system, path, Tcl/Tk, build and library
 * values into 22 entries. _format_env_snapshot prints the keys of kDisplayOrder first and any
 * other keys after them, each value rendered through text_form.
 */
#include "app/env_snapshot.h"

#include "app/dnd_config.h"
#include "app/log_line.h"
#include "tcl/interp.h"
#include "platform/os_info.h"
#include "platform/program_path.h"

#include <mupdf/fitz/version.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace tavrix {
namespace {

// The printing order for _format_env_snapshot: keys listed here come first, in this order,
// whatever order the snapshot holds them in.
constexpr std::array<const char*, 22> kDisplayOrder{
    "time",          "platform",
    "system",        "release",
    "version",       "machine",
    "processor",     "runtime_version",
    "runtime_implementation", "runtime_bits",
    "os_bits",       "is_packaged",
    "executable",    "program_path",
    "cwd",           "tk_version",
    "tcl_version",   "dnd_available",
    "dnd_extension_available", "dnd_extension_version",
    "pdf_library_version", "array_library_version",
};

std::string runtime_version() {
    std::string v;
#if defined(__clang__)
    v = "Clang " __clang_version__;
#elif defined(__GNUC__)
    v = "GCC " __VERSION__;
#else
    v = "unknown compiler";
#endif
#if defined(_LIBCPP_VERSION)
    v += ", libc++ " + std::to_string(_LIBCPP_VERSION);
#elif defined(__GLIBCXX__)
    v += ", libstdc++ " + std::to_string(__GLIBCXX__);
#endif
    // __cplusplus holds a year and a month, so 202002 gives 202002 / 100 = 2020, then 2020 % 100 =
    // 20, and the text ends in ", C++20".
    v += ", C++" + std::to_string(__cplusplus / 100 % 100);
    return v;
}

const char* runtime_implementation() {
#if defined(__clang__)
    return "Clang";
#elif defined(__GNUC__)
    return "GCC";
#else
    return "unknown";
#endif
}

// Renders one variant alternative: texts as they are, booleans as "True" or "False", numbers in
// decimal.
std::string text_form(const SnapshotValue& value) {
    struct Form {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(long long n) const { return std::to_string(n); }
    };
    return std::visit(Form{}, value);
}

std::string pdf_library_version() {
    // MuPDF offers no descriptive text, only its version.
    std::string version = FZ_VERSION;
    // Falls back to "N/A" only when the version macro expands to an empty text.
    return version.empty() ? "N/A" : version;
}

}  // namespace

RuntimeEnvSnapshot _get_runtime_env_snapshot() {
    const platform::OsInfo os = platform::os_info();
    const std::filesystem::path exe = platform::program_file();
    RuntimeEnvSnapshot s;
    s.emplace_back("time", format_local_time(LogClock::now()));
    s.emplace_back("platform", os.platform);
    s.emplace_back("system", os.system);
    s.emplace_back("release", os.release);
    s.emplace_back("version", os.version);
    s.emplace_back("machine", os.machine);
    s.emplace_back("processor", os.processor);
    s.emplace_back("runtime_version", runtime_version());
    s.emplace_back("runtime_implementation", std::string(runtime_implementation()));
    // Pointer width in bits: 8-byte pointers give 8 * 8 = 64.
    s.emplace_back("runtime_bits", static_cast<long long>(sizeof(void*) * 8));
    s.emplace_back("os_bits", std::string("64"));
    s.emplace_back("is_packaged", platform::is_packaged());
    s.emplace_back("executable", exe.string());
    // The program's main module is the program file itself.
    s.emplace_back("program_path", exe.string());
    // current_path throws when the working directory cannot be read, so the whole snapshot fails.
    s.emplace_back("cwd", std::filesystem::current_path().string());
    s.emplace_back("tk_version", tcl::tk_version());
    s.emplace_back("tcl_version", tcl::tcl_version());
    s.emplace_back("dnd_available", DND_AVAILABLE);
    // The binding is compiled in: it is loaded exactly when the build has it,
    // and declares no version of its own.
    s.emplace_back("dnd_extension_available", DND_AVAILABLE);
    s.emplace_back("dnd_extension_version", std::string("N/A"));
    s.emplace_back("pdf_library_version", pdf_library_version());
    s.emplace_back("array_library_version", std::string("N/A"));
    return s;
}

std::string _format_env_snapshot(const RuntimeEnvSnapshot& snapshot) {
    std::string text = "Runtime environment snapshot";
    auto add = [&](const std::string& key, const SnapshotValue& value) {
        text += "\n" + key + ": " + text_form(value);
    };
    for (const char* key : kDisplayOrder) {
        // A key of the fixed order prints once, from its first matching entry; later duplicates of
        // it are skipped here and again below.
        for (const auto& [k, v] : snapshot) {
            if (k == key) {
                add(k, v);
                break;
            }
        }
    }
    // Keys outside kDisplayOrder keep the snapshot's own order, and each of their entries prints,
    // duplicates included.
    for (const auto& entry : snapshot) {
        const std::string& k = entry.first;
        bool fixed = std::any_of(kDisplayOrder.begin(), kDisplayOrder.end(), [&](const char* key) { return k == key; });
        if (!fixed) add(k, entry.second);
    }
    return text;
}

}  // namespace tavrix
