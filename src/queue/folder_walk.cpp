#include "queue/folder_walk.h"

#include "queue/path_rules.h"

#include <filesystem>
#include <system_error>

namespace tavrix::queue {

std::vector<std::string> collect_pdfs(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    // Cut short at the NUL by the system, such a folder would list as its
    // own subfolder, and the walk would never end.
    if (folder.find('\0') != std::string::npos) return found;
    // Folders still to list, the next one last; kept on the heap so that a
    // deep tree cannot exhaust the stack.
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();

        std::vector<std::string> files, subfolders;
        std::error_code ec;
        fs::directory_iterator it(fs::path(current), ec);
        bool listed = !ec;
        for (; listed && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code kind_ec;
            if (it->is_directory(kind_ec)) {
                std::error_code link_ec;
                if (!it->is_symlink(link_ec)) subfolders.push_back(join_path(current, name));
            } else if (has_pdf_suffix(name)) {
                files.push_back(join_path(current, name));
            }
        }
        // A folder whose listing breaks off gives nothing, as one that cannot
        // be opened.
        if (ec) continue;
        found.insert(found.end(), files.begin(), files.end());
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
    }
    return found;
}

}  // namespace tavrix::queue
