#include "update/apply_update.h"

#include "common/log.h"

#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace quorv::update {
namespace {

std::optional<std::string> spawn_detached(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv_text{program.string()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_text) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv_text.front().c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return std::string(std::strerror(error));
    return std::nullopt;
}

}  // namespace

UpdaterLauncher system_launcher() {
    return {spawn_detached,
            [] {
                log::flush();
                std::_Exit(0);
            },
            []() -> std::optional<std::filesystem::path> {
                std::error_code ec;
                auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
                if (ec) return std::nullopt;
                return path;
            }};
}

std::vector<std::string> updater_arguments(long pid, const std::filesystem::path& executable, const StagedFile& app,
                                           const std::vector<StagedAuxFile>& aux) {
    std::vector<std::string> args{std::to_string(pid), executable.string(), app.path.string(), app.sha256};
    for (const StagedAuxFile& file : aux) {
        args.push_back(file.rel_path);
        args.push_back(file.file.path.string());
        args.push_back(file.file.sha256);
    }
    return args;
}

void apply_update(UpdateResults& results, const StagedFile& app, const std::vector<StagedAuxFile>& aux,
                  const UpdaterLauncher& launcher) {
    const auto executable = launcher.executable();
    if (!executable) {
        log::error("Failed to get current exe path: " + std::string(std::strerror(errno)));
        return;
    }
    const auto folder = executable->parent_path();
    if (::access(folder.c_str(), W_OK) != 0) {
        const std::string reason = "install folder not writable: " + folder.string();
        log::error("Failed to apply elevated update: " + reason);
        results.install_refused(reason);
        return;
    }
    const auto args = updater_arguments(static_cast<long>(::getpid()), *executable, app, aux);
    if (const auto error = launcher.start(folder / updater_program_name, args)) {
        log::error("Failed to apply elevated update: " + *error);
        return;
    }
    launcher.exit_process();
}

}  // namespace quorv::update
