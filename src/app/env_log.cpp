#include "app/env_snapshot.h"
#include "app/tavrix_tool.h"

namespace tavrix {

void TavrixTool::_log_startup_environment() noexcept {
    try {
        _log(_format_env_snapshot(_get_runtime_env_snapshot()));
    } catch (...) {
        // Diagnostics never stop the start.
    }
}

}  // namespace tavrix
