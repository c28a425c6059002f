// Makes the tkdnd package loadable wherever its files lie.

#include "app/dnd_candidates.h"
#include "app/dnd_config.h"
#include "app/tavrix_tool.h"
#include "platform/os_info.h"
#include "platform/program_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tavrix {
namespace {

namespace fs = std::filesystem;

// The folder that holds the binding's tkdnd files, when the build knows it.
fs::path binding_folder() {
    std::string dir = TAVRIX_TKDND_DIR;
    if (dir.empty()) return {};
    return fs::absolute(dir);
}

}  // namespace

std::string TavrixTool::_get_dnd_arch() {
    std::string machine = platform::machine_name();
    std::transform(machine.begin(), machine.end(), machine.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return machine.find("arm") != std::string::npos ? "win-arm64" : "win-x64";
}

bool TavrixTool::_ensure_tkdnd_runtime(tcl::Interp& interp) {
    if (!DND_AVAILABLE || !DND_FILES) return false;
    try {
        const std::string arch = _get_dnd_arch();
        std::vector<fs::path> roots;
        // A packaged build names no unpack folder: its files lie beside the
        // program, so only the binding's own folder is searched.
        try {
            fs::path p = binding_folder();
            if (!p.empty()) {
                roots = {p, p / "tkdnd", p / "tkdnd" / arch, p / "tcl"};
            }
        } catch (const std::exception&) {
        }
        _last_tkdnd_candidates = find_tkdnd_candidates(roots, arch);
        for (const auto& folder : _last_tkdnd_candidates) {
            try {
                interp.call({"lappend", "::auto_path", folder});
                interp.call({"set", "::env(TKDND_LIBRARY)", folder});
                interp.call({"package", "require", "tkdnd"});
                return true;
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    if (!_last_tkdnd_candidates.empty()) {
        _log("拖拽初始化失败：未能加载 tkdnd，候选路径=" + candidate_list_text(_last_tkdnd_candidates));
    } else {
        _log("拖拽初始化失败：未找到 tkdnd 候选路径，arch=" + _get_dnd_arch());
    }
    return false;
}

}  // namespace tavrix
