#pragma once

#include <chrono>
#include <functional>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace quorv::test {

// A started program with its own environment; standard output and error go to files.
// A child still running at destruction is killed.
class ChildProcess {
public:
    // `environment` entries replace or add variables of this process's environment;
    // an entry with an empty value removes the variable.
    // The signals in `ignored` are ignored in the child from its start, as nohup leaves SIGHUP.
    ChildProcess(const std::filesystem::path& program, const std::map<std::string, std::string>& environment,
                 const std::filesystem::path& output_folder, const std::vector<int>& ignored = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // The exit code once the child has exited normally within `timeout`; nullopt when it still
    // runs or ended by a signal.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);

    // True once the child catches `signal` (it has installed a handler), within `timeout`.
    bool wait_until_catching(int signal, std::chrono::milliseconds timeout) const;
    // Whether the child ignores `signal` now.
    bool ignores(int signal) const;

    std::string standard_output() const;
    std::string standard_error() const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::optional<int> exit_code_;
    std::filesystem::path stdout_file_;
    std::filesystem::path stderr_file_;
};

// Polls `condition` every 20 ms until it holds or `timeout` passes.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace quorv::test
