/*
 * Spawns a program with a merged environment, with its standard output and standard error sent to
 * two pipes. It then drains both pipes with poll until both reach end of file or the deadline
 * passes, killing the child at the deadline. Finally it reaps the child for its exit status.
 * place_program puts a program into a folder as a hard link, or as a copy when linking fails.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace tavrix::testing {

ProcessResult run_program(const std::filesystem::path& program, const std::map<std::string, std::string>& env,
                          std::chrono::seconds timeout) {
    // Variables in env replace inherited ones of the same name, and the map orders the final list
    // by name; an inherited entry without '=' is dropped.
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        auto eq = entry.find('=');
        if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [k, v] : env) merged[k] = v;
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : merged) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // envp points into env_strings, so env_strings must not change until posix_spawn has returned.
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write ends, or read would never see end of file and the loop would
    // end only at the deadline.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (rc != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(rc));

    ProcessResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    while (open_count > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // On timeout the pipes are not drained further; waitpid below reaps the killed child, and
        // a signal death makes exit_status -1.
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        // A poll error or timeout goes back to the deadline check.
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    for (auto& fd : fds) {
        if (fd.fd >= 0) close(fd.fd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::filesystem::path place_program(const std::filesystem::path& program, const std::filesystem::path& folder) {
    std::filesystem::path target = folder / program.filename();
    std::error_code ec;
    std::filesystem::create_hard_link(program, target, ec);
    // Linking fails, for example, across file systems; copy_file throws if the copy fails too.
    if (ec) std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

}  // namespace tavrix::testing
