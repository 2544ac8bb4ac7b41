// Starts the real program under the offscreen platform with a home folder of its own.
#include "sim/process/child_process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"
#include "support/unwritable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The whole box as it reaches standard error: the title line, the body after it, one newline at
// the end. It is compared byte for byte, so a change of wording in the program must be repeated
// here.
const std::string kAlreadyRunning =
    "Aplikacja już uruchomiona\nQUORV jest już uruchomiony.\n\nNie można otworzyć drugiej instancji jednocześnie — "
    "sprawdź pasek zadań.\n";

using test::read_file;

// A user of its own: home, Documents, runtime folder.
struct Sandbox {
    // Has to stay the first member: the paths below are initialised from it in order of
    // declaration, and each builds on one above it.
    test::TempDir dir;
    fs::path home = dir / "home";
    fs::path runtime = dir / "run";
    fs::path app_folder = home / "Documents" / "Brannomark";
    fs::path log_file = app_folder / "quorv.log";

    // Makes only the home and the runtime folder. Documents is left out, so a test can put a plain
    // file in its place or let the program meet a home without it.
    Sandbox() {
        fs::create_directories(home);
        fs::create_directories(runtime);
        // The XDG rules ask for a runtime folder that its owner alone can enter (0700).
        fs::permissions(runtime, fs::perms::owner_all);
    }

    std::map<std::string, std::string> environment() const {
        return {{"HOME", home.string()},
                {"XDG_CONFIG_HOME", (home / ".config").string()},
                {"XDG_RUNTIME_DIR", runtime.string()},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }

    // Returns without waiting for the program to come up. The output goes to a folder called
    // `name`, so two processes of one sandbox need different names.
    std::unique_ptr<test::ChildProcess> start(const std::map<std::string, std::string>& changes = {},
                                              const std::string& name = "first") const {
        auto env = environment();
        // A change replaces the default of the same key but cannot remove it; a test that wants a
        // variable out of the way sets it to an empty text.
        for (const auto& [key, value] : changes) env[key] = value;
        const char* binary = std::getenv("QUORV_BINARY");
        const fs::path output = dir / name;
        fs::create_directories(output);
        return std::make_unique<test::ChildProcess>(binary ? binary : "", env, output);
    }
};

// Starts the program and waits until its window is up and it answers SIGTERM.
std::unique_ptr<test::ChildProcess> start_running(const Sandbox& sandbox, const std::map<std::string, std::string>& env = {}) {
    auto process = sandbox.start(env);
    // Until the program has its own handler, SIGTERM would simply kill it and the exit code 0 the
    // tests expect would be lost. A fatal ASSERT cannot be used in a function that returns a
    // value, so after a timeout the process is still handed back.
    EXPECT_TRUE(process->wait_until_catching(SIGTERM, 20s)) << process->standard_error();
    return process;
}

class StartupProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no test tries to start a program
        // without a path.
        if (!std::getenv("QUORV_BINARY")) GTEST_SKIP() << "QUORV_BINARY is not set";
    }
};

TEST_F(StartupProcess, CreatesItsFolderAndAFreshLogAndEndsCleanlyWhenClosed) {
    Sandbox sandbox;
    fs::create_directories(sandbox.app_folder);
    // The old line has a valid layout and would pass the check of each line below; only the search
    // for its words shows that the log was begun again.
    std::ofstream(sandbox.log_file) << "12:00:00 [INFO] an earlier run\n";

    auto process = start_running(sandbox);
    EXPECT_TRUE(fs::is_directory(sandbox.app_folder));
    // Matched against the whole line: "12:00:00 [INFO] x" passes, while another level or an empty
    // message fails.
    const std::regex layout(R"(\d\d:\d\d:\d\d \[(INFO|WARN|ERROR)\] .+)");
    // Worker threads may be writing: only whole lines are checked.
    std::string text = read_file(sandbox.log_file);
    // Cuts a half-written last line: "a\nbc" has its newline at 1, so everything from 2 on goes.
    // Without any newline npos + 1 wraps to 0 and the text becomes empty.
    text.erase(text.find_last_of('\n') + 1);
    std::istringstream log(text);
    for (std::string line; std::getline(log, line);) EXPECT_TRUE(std::regex_match(line, layout)) << line;
    EXPECT_EQ(read_file(sandbox.log_file).find("an earlier run"), std::string::npos) << "the log starts anew";
    EXPECT_TRUE(fs::exists(sandbox.runtime / "BrannomarkQuorvSingleInstanceMutex"));

    ASSERT_EQ(::kill(process->pid(), SIGTERM), 0);
    EXPECT_EQ(process->wait_for_exit(20s), 0) << process->standard_error();
    EXPECT_EQ(process->standard_error().find("[ERROR]"), std::string::npos) << process->standard_error();
}

TEST_F(StartupProcess, SecondInstanceExitsWithZeroAndLeavesTheFirstOnesLog) {
    struct Case {
        std::string name;
        bool runtime_dir;  // false: the lock lives in the temporary folder
    };
    for (const auto& [name, runtime_dir] : {Case{"runtime folder", true}, Case{"temporary folder", false}}) {
        SCOPED_TRACE(name);
        Sandbox sandbox;
        const fs::path temp = sandbox.dir / "tmp";
        fs::create_directories(temp);
        // Set in both cases, so a lock in the temporary folder stays inside this sandbox.
        std::map<std::string, std::string> env = {{"TMPDIR", temp.string()}};
        if (!runtime_dir) env["XDG_RUNTIME_DIR"] = "";

        auto first = start_running(sandbox, env);
        EXPECT_TRUE(fs::exists((runtime_dir ? sandbox.runtime : temp) / "BrannomarkQuorvSingleInstanceMutex"));
        // Opened for appending, because truncating here would destroy the very log the test
        // guards.
        std::ofstream(sandbox.log_file, std::ios::app) << "12:00:00 [INFO] written by the first instance\n";
        // Taken before the second start. Comparing it later as a prefix lets the log grow but not
        // shrink or change.
        const std::string first_log = read_file(sandbox.log_file);

        auto second = sandbox.start(env, "second");
        EXPECT_EQ(second->wait_for_exit(20s), 0);
        // Qt itself may warn first about the missing runtime folder.
        EXPECT_TRUE(second->standard_error().ends_with(kAlreadyRunning)) << second->standard_error();
        // The first instance may still be writing; the second one must not have cut its log.
        EXPECT_TRUE(read_file(sandbox.log_file).starts_with(first_log));

        ASSERT_EQ(::kill(first->pid(), SIGTERM), 0);
        EXPECT_EQ(first->wait_for_exit(20s), 0);
    }
}

TEST_F(StartupProcess, StartupFailuresShowTheirBoxAndExitWithOne) {
    struct Case {
        std::string name;
        std::function<void(const Sandbox&)> prepare;
        std::function<std::string(const Sandbox&)> message;
    };
    // The first case puts a file where a parent folder is needed (ENOTDIR). The second puts a
    // folder at the log's own path, which also creates the application folder, so start-up gets
    // past that step and fails at the log (EISDIR).
    const std::vector<Case> cases = {
        {"application folder cannot be created",
         [](const Sandbox& s) { std::ofstream(s.home / "Documents") << "a file, not a folder"; },
         [](const Sandbox& s) {
             return "Nie udało się utworzyć katalogu aplikacji:\n" + s.app_folder.string() + "\n\nNot a directory";
         }},
        {"log file cannot be created", [](const Sandbox& s) { fs::create_directories(s.log_file); },
         [](const Sandbox& s) {
             return "Nie udało się utworzyć pliku dziennika:\n" + s.log_file.string() +
                    "\n\nNie można zastąpić istniejącego pliku: Is a directory";
         }},
    };
    for (const auto& [name, prepare, message] : cases) {
        SCOPED_TRACE(name);
        Sandbox sandbox;
        prepare(sandbox);
        auto process = sandbox.start();
        EXPECT_EQ(process->wait_for_exit(20s), 1);
        // Compared in full, so any extra output on standard error fails the case too.
        EXPECT_EQ(process->standard_error(),
                  "Błąd uruchomienia\n" + message(sandbox) + "\n\nAplikacja zostanie zamknięta.\n");
    }
}

// The program's folder is there but refuses new files (a read-only mount, a folder without the
// write right): the log file's failure is told in Polish words, the system's text after them.
TEST_F(StartupProcess, ALogFileTheFolderRefusesIsToldInPolishBeforeTheSystemsText) {
    Sandbox sandbox;
    fs::create_directories(sandbox.app_folder);
    // Declared after the sandbox and so destroyed before it, while the folder still exists.
    test::Unwritable folder(sandbox.app_folder);
    // Root, for one, is not held back by permission bits, and then there would be no failure to
    // check.
    if (!folder.refused()) GTEST_SKIP() << "this user writes the folder whatever its rights";
    // The system reports an immutable folder as EPERM and missing write rights as EACCES, so the
    // expected text depends on how the folder was closed.
    const int refused_with = folder.immutable() ? EPERM : EACCES;
    auto process = sandbox.start();
    EXPECT_EQ(process->wait_for_exit(20s), 1);
    EXPECT_EQ(process->standard_error(), "Błąd uruchomienia\nNie udało się utworzyć pliku dziennika:\n" +
                                             sandbox.log_file.string() + "\n\nNie można utworzyć pliku w tym folderze: " +
                                             std::strerror(refused_with) + "\n\nAplikacja zostanie zamknięta.\n");
}

}  // namespace
}  // namespace quorv
