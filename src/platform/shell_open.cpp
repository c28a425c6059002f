#include "platform/shell_open.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace tavrix::platform {
namespace {

constexpr const char* kOpener = "xdg-open";

class SpawnAttributes {
public:
    SpawnAttributes() {
        if (int rc = posix_spawnattr_init(&attr_); rc != 0) throw std::system_error(rc, std::generic_category());
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

// The child starts with no signal blocked and SIGPIPE at its default, whatever
// the window thread had set for itself.
void reset_signals(SpawnAttributes& attr) {
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(attr.get(), &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(attr.get(), &defaults);
    posix_spawnattr_setflags(attr.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

void spawn_detached(const std::vector<std::string>& argv) {
    std::vector<char*> words;
    words.reserve(argv.size() + 1);
    for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);

    SpawnAttributes attr;
    reset_signals(attr);
    pid_t pid = 0;
    if (int rc = posix_spawnp(&pid, words[0], nullptr, attr.get(), words.data(), environ); rc != 0) {
        throw std::system_error(rc, std::generic_category(), std::string("cannot start ") + words[0]);
    }
    // The opener may run for as long as the file manager or browser it starts;
    // a thread of its own collects its exit so that the window never waits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

std::vector<std::string> folder_opener_argv(const std::filesystem::path& folder) {
    if (folder.empty()) throw std::invalid_argument("no folder to open");
    return {kOpener, std::filesystem::absolute(folder).string()};
}

std::vector<std::string> web_page_opener_argv(const std::string& url) {
    // A web address begins with its scheme; anything else could pass for an
    // option of the opener.
    if (url.empty() || url.front() == '-') throw std::invalid_argument("not a web address: " + url);
    return {kOpener, url};
}

void open_folder(const std::filesystem::path& folder) { spawn_detached(folder_opener_argv(folder)); }

void open_web_page(const std::string& url) { spawn_detached(web_page_opener_argv(url)); }

}  // namespace tavrix::platform
