#include "update/updater_install.h"

#include "update/rel_path.h"
#include "update/sha256.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

extern char** environ;

namespace quorv::update {
namespace {

namespace fs = std::filesystem;

struct Install {
    fs::path source;
    fs::path target;
    std::string sha256;
};

void report(const std::string& message) { std::fprintf(stderr, "quorv-updater: %s\n", message.c_str()); }

bool process_alive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

bool wait_for_exit(long pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (process_alive(pid)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<std::string> file_digest(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 digest;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) digest.add(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return digest.hex();
}

fs::path target_of(const fs::path& folder, const std::string& rel_path) {
    fs::path target = folder;
    std::string part;
    for (const char c : rel_path) {
        if (c == '/' || c == '\\') {
            target /= part;
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    return target / part;
}

void start_program(const fs::path& program) {
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ); error != 0)
        report("cannot start " + path + ": " + std::strerror(error));
    posix_spawnattr_destroy(&attributes);
}

fs::path new_copy_of(const fs::path& target) { return target.parent_path() / (target.filename().string() + ".quorv-new"); }

// Copies every file beside its target with the target's mode (0644 for a new file); removes the
// copies again when one fails.
bool stage_beside_targets(const std::vector<Install>& installs) {
    std::vector<fs::path> made;
    for (const Install& install : installs) {
        std::error_code ec;
        fs::create_directories(install.target.parent_path(), ec);
        const fs::path copy = new_copy_of(install.target);
        if (!ec) fs::copy_file(install.source, copy, fs::copy_options::overwrite_existing, ec);
        if (!ec) {
            made.push_back(copy);
            struct stat existing {};
            const mode_t mode = ::stat(install.target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
            fs::permissions(copy, static_cast<fs::perms>(mode), ec);
        }
        if (ec) {
            report("cannot copy " + install.source.string() + " to " + copy.string() + ": " + ec.message());
            for (const fs::path& path : made) fs::remove(path, ec);
            return false;
        }
    }
    return true;
}

}  // namespace

int run_updater(const std::vector<std::string>& args, std::chrono::milliseconds wait_limit) {
    if (args.size() < 4 || (args.size() - 4) % 3 != 0) {
        report("usage: quorv-updater PID EXECUTABLE APP SHA256 [REL_PATH FILE SHA256]...");
        return 2;
    }
    long pid = 0;
    try {
        pid = std::stol(args[0]);
    } catch (const std::exception&) {
        report("bad process id: " + args[0]);
        return 2;
    }
    const fs::path executable = args[1];
    if (pid > 0 && !wait_for_exit(pid, wait_limit)) {
        report("the program did not end; nothing installed");
        return 1;
    }

    std::vector<Install> installs{{args[2], executable, args[3]}};
    for (std::size_t i = 4; i < args.size(); i += 3) {
        if (!rel_path_allowed(args[i])) {
            report("refused path " + args[i] + "; nothing installed");
            start_program(executable);
            return 1;
        }
        installs.push_back({args[i + 1], target_of(executable.parent_path(), args[i]), args[i + 2]});
    }
    for (const Install& install : installs) {
        const auto digest = file_digest(install.source);
        if (!digest || !digest_matches(*digest, install.sha256)) {
            report("checksum mismatch or missing file " + install.source.string() + "; nothing installed");
            start_program(executable);
            return 1;
        }
    }
    if (!stage_beside_targets(installs)) {
        start_program(executable);
        return 1;
    }
    for (const Install& install : installs) {
        std::error_code ec;
        fs::rename(new_copy_of(install.target), install.target, ec);
        if (ec) report("cannot replace " + install.target.string() + ": " + ec.message());
    }
    std::error_code ec;
    for (const Install& install : installs) fs::remove(install.source, ec);
    fs::remove(installs.front().source.parent_path(), ec);  // the staging folder, when nothing else is left in it
    start_program(executable);
    return 0;
}

}  // namespace quorv::update
