// The updater program on a temporary install folder whose "executable" is a script that leaves
// a mark when it starts.
#include "sim/process/child_process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"
#include "update/sha256.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

// POSIX leaves this declaration to the program; the spawn below passes it on, so the updater
// inherits the environment of the test.
extern char** environ;

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The stream is a temporary that closes at the end of its statement, so the text is written before
// the mode changes. The default mode has no execute bit, as for a staged file.
void write(const fs::path& path, const std::string& text, fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    fs::permissions(path, mode);
}

// Appends instead of overwriting, so a program started twice leaves two lines and fails the exact
// comparison in started.
std::string script(const std::string& name) { return "#!/bin/sh\necho " + name + " >> \"$(dirname \"$0\")/started\"\n"; }

struct Updater : ::testing::Test {
    // Also called by hand between cases to put the files back, so it has to work on folders that
    // already exist.
    void SetUp() override {
        const char* quorv = std::getenv("QUORV_BINARY");
        ASSERT_TRUE(quorv) << "QUORV_BINARY names the built program; the updater is beside it";
        updater = fs::path(quorv).parent_path() / "quorv-updater";
        // Mode 0750, unlike the 0600 of the staged build, so a test can tell whether the old mode
        // was carried over.
        write(exe, script("old"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        write(staging / "app_update.exe", script("new"));
        write(staging / "app_update_aux_lang_en.json", "{\"k\": 1}");
        write(staging / "app_update_aux_plugins_a_b.so", "lib");
    }

    // Runs the updater with the program "still running" for a moment; its exit code.
    int run(const std::vector<std::string>& extra) {
        // The child plays the running program and lives for 0.3 s. It leaves through _exit, so the
        // exit handlers of the test process do not run twice.
        const pid_t program = ::fork();
        if (program == 0) {
            ::usleep(300'000);
            ::_exit(0);
        }
        // An ended child keeps its process id until it is waited for, so without this thread the
        // updater could go on seeing the program as running.
        std::thread reaper([program] { ::waitpid(program, nullptr, 0); });
        std::vector<std::string> args{updater.string(), std::to_string(program), exe.string(),
                                      (staging / "app_update.exe").string(), digest(staging / "app_update.exe")};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must not change until the spawn has
        // been made.
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, updater.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Has to come before the return: destroying a thread that is still joinable ends the
        // process.
        reaper.join();
        // An updater killed by a signal gives -1, which matches neither 0 nor 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string digest(const fs::path& file) { return update::sha256_hex(read_file(file)); }
    // The digest is taken at the moment of the call, so a later change to the staged file no
    // longer fits it.
    std::vector<std::string> aux(const std::string& rel_path, const std::string& name) {
        return {rel_path, (staging / name).string(), digest(staging / name)};
    }
    // The program is started in the background and may leave its mark after the updater has ended,
    // hence the wait.
    bool started(const std::string& which) {
        return wait_until([&] { return read_file(folder / "started") == which + "\n"; }, 5s);
    }

    TempDir dir;
    // Initialised in the order of declaration: folder needs dir, and exe needs folder.
    fs::path folder = dir / "install";
    fs::path exe = folder / "quorv";
    fs::path staging = dir / "tmp" / "quorv-update-abc123";
    fs::path updater;
};

TEST_F(Updater, InstallsEveryFileMakesParentsCleansUpAndStartsTheNewProgram) {
    auto extra = aux("lang/en.json", "app_update_aux_lang_en.json");
    // A backslash in the path also separates folders: plugins\a/b.so is installed as
    // plugins/a/b.so.
    const auto more = aux("plugins\\a/b.so", "app_update_aux_plugins_a_b.so");
    extra.insert(extra.end(), more.begin(), more.end());
    EXPECT_EQ(run(extra), 0);
    EXPECT_EQ(read_file(exe), script("new"));
    EXPECT_EQ(fs::status(exe).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec) << "the executable keeps its mode";
    EXPECT_EQ(read_file(folder / "lang" / "en.json"), "{\"k\": 1}");
    EXPECT_EQ(read_file(folder / "plugins" / "a" / "b.so"), "lib");
    EXPECT_FALSE(fs::exists(staging)) << "the staging folder is cleaned";
    EXPECT_TRUE(started("new"));
    // Looks for leftovers of the intermediate name in the whole install folder, including the new
    // subfolders.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".quorv-new"), std::string::npos) << entry.path();
}

TEST_F(Updater, AChangedFileOrARefusedPathInstallsNothingAndStartsTheOldProgram) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> arrange;
    };
    const std::vector<Case> cases{
        {"digest changed after staging",
         [&] {
             // The digest is computed before the file is rewritten, so the updater receives one
             // that no longer matches.
             auto extra = aux("lang/en.json", "app_update_aux_lang_en.json");
             write(staging / "app_update_aux_lang_en.json", "{\"k\": 2}");
             return extra;
         }},
        {"staged file missing",
         [&] {
             auto extra = aux("lang/en.json", "app_update_aux_lang_en.json");
             fs::remove(staging / "app_update_aux_lang_en.json");
             return extra;
         }},
        {"path out of the folder", [&] { return aux("../outside.json", "app_update_aux_lang_en.json"); }},
        {"absolute path", [&] { return aux("/tmp/x.json", "app_update_aux_lang_en.json"); }},
    };
    for (const Case& c : cases) {
        SetUp();
        // Otherwise the "old" line of the case before would pass for a start, or a second line
        // would break the comparison.
        fs::remove(folder / "started");
        EXPECT_EQ(run(c.arrange()), 1) << c.name;
        // The staged program itself is fine in each case, so it stays out only because all files
        // and paths are checked before the first one is replaced.
        EXPECT_EQ(read_file(exe), script("old")) << c.name;
        EXPECT_FALSE(fs::exists(folder / "lang")) << c.name;
        EXPECT_FALSE(fs::exists(dir / "outside.json")) << c.name;
        EXPECT_TRUE(fs::exists(staging / "app_update.exe")) << c.name << ": nothing is cleaned";
        EXPECT_TRUE(started("old")) << c.name;
    }
}

TEST_F(Updater, AFolderItCannotWriteIsLeftAsItWas) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    // The script could not write its mark into this folder either, so a start of the old program
    // cannot be observed here.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(run(aux("lang/en.json", "app_update_aux_lang_en.json")), 1);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(read_file(exe), script("old"));
    EXPECT_FALSE(fs::exists(folder / "lang"));
}

}  // namespace
}  // namespace quorv::test
