/*
 * Starts a program with fork and execve and then observes it by polling. Its exit is seen through
 * waitpid and its signal handling through the masks in /proc, both repeated by wait_until. A child
 * can be reaped only once, so wait_for_exit keeps the outcome, and the destructor uses the same
 * flag to decide whether there is still a process to kill.
 */
#include "sim/process/child_process.h"
#include "support/read_file.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace quorv::test {
namespace {

// Inherited variables named in `changes` are left out first, then the non-empty changes are
// appended, so no name appears twice through a change. With A=0, B=2 and C=3 inherited, the
// changes A=1 and B="" give C=3 and A=1.
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) result.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) result.push_back(name + "=" + value);
    return result;
}

}  // namespace

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so it gets one try even with a zero timeout and
    // one more after the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::map<std::string, std::string>& environment,
                           const std::filesystem::path& output_folder, const std::vector<int>& ignored)
    : stdout_file_(output_folder / "child.stdout"), stderr_file_(output_folder / "child.stderr") {
    // Everything that allocates is done before the fork, because the child of a threaded process
    // may only call async-signal-safe functions until execve. `envp` points into these strings, so
    // they must outlive it.
    const auto env_texts = merged_environment(environment);
    std::vector<char*> envp;
    for (const auto& text : env_texts) envp.push_back(const_cast<char*>(text.c_str()));
    envp.push_back(nullptr);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // O_CLOEXEC closes the original descriptors at execve; the copies that dup2 makes on 1 and 2
    // do not inherit the flag and stay open.
    const int out = ::open(stdout_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(stderr_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out, 1);
        ::dup2(err, 2);
        // An ignored signal stays ignored across execve, unlike a handler, which would be reset.
        // If execve fails, the child ends with code 127.
        for (const int signal : ignored) ::signal(signal, SIG_IGN);
        ::execve(path.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    if (pid_ < 0) throw std::runtime_error("fork failed");
}

ChildProcess::~ChildProcess() {
    // After reaping, the system may give the pid to another process, so it must not be signalled
    // any more.
    if (reaped_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
    int status = 0;
    // Testing `reaped_` first lets a repeated call return the stored result; waitpid would fail
    // for a child already reaped, and the wait would run to its timeout.
    const bool exited = wait_until([&] { return reaped_ || ::waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
    if (!exited) return std::nullopt;
    if (!reaped_) {
        reaped_ = true;
        exit_code_ = WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }
    return exit_code_;
}

namespace {

// Whether `signal` is in the mask of the status line `field` ("SigCgt:", "SigIgn:") of the process.
bool in_signal_mask(pid_t pid, const std::string& field, int signal) {
    // The mask is hexadecimal with signal n at bit n-1: SIGTERM, 15, is bit 14, or 0x4000. If the
    // process is gone there is no line to find and the answer is false.
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return ((std::stoull(line.substr(field.size()), nullptr, 16) >> (signal - 1)) & 1) != 0;
    return false;
}

}  // namespace

bool ChildProcess::wait_until_catching(int signal, std::chrono::milliseconds timeout) const {
    return wait_until([&] { return in_signal_mask(pid_, "SigCgt:", signal); }, timeout);
}

bool ChildProcess::ignores(int signal) const { return in_signal_mask(pid_, "SigIgn:", signal); }

std::string ChildProcess::standard_output() const { return read_file(stdout_file_); }
std::string ChildProcess::standard_error() const { return read_file(stderr_file_); }

}  // namespace quorv::test
