// The real program under offscreen with a home folder of its own: the files it leaves.
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "settings/start_dates.h"
#include "sim/process/child_process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::read_file;

// A user of its own; the program runs with its lang folder beside it (the build's).
struct Sandbox {
    // Declared first because the paths below derive from it. Each Sandbox has its own folder, so
    // runs in different sandboxes share no files.
    test::TempDir dir;
    fs::path home = dir / "home";
    fs::path runtime = dir / "run";
    fs::path app_folder = home / "Documents" / "Brannomark";
    fs::path settings = app_folder / "settings.json";
    fs::path log = app_folder / "quorv.log";

    Sandbox() {
        // The program's folder is made ahead of the start so that a test can put settings or
        // leftover files in it first.
        fs::create_directories(app_folder);
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
    }

    // The program's environment: this home and runtime folder, no display.
    std::map<std::string, std::string> environment() const {
        return {{"HOME", home.string()},
                {"XDG_CONFIG_HOME", (home / ".config").string()},
                {"XDG_RUNTIME_DIR", runtime.string()},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }

    // Returns an empty list when there is no Backups folder, where directory_iterator would throw.
    // Every entry counts, whatever its name, so a size of 1 also rules out a stray temporary file.
    // The order is unspecified.
    std::vector<fs::path> backups() const {
        std::vector<fs::path> files;
        if (fs::is_directory(app_folder / "Backups"))
            for (const auto& entry : fs::directory_iterator(app_folder / "Backups")) files.push_back(entry.path());
        return files;
    }

    bool log_has(const std::string& text) const { return read_file(log).find(text) != std::string::npos; }

    // Starts the program, waits until it answers `signal`, runs `while_running`, then closes it with
    // that signal. Every error on the console must be `expected_error`.
    void run(const std::string& name, const std::function<void()>& while_running = [] {},
             const std::string& expected_error = "", int signal = SIGTERM) const {
        // Each run gets an output folder by its name, so two runs in one sandbox need different
        // names to keep their console output apart.
        fs::create_directories(dir / name);
        test::ChildProcess process(std::getenv("QUORV_BINARY"), environment(), dir / name);
        ASSERT_TRUE(process.wait_until_catching(signal, 20s)) << process.standard_error();
        // An ASSERT that fails inside the callback leaves the callback alone, so the program is
        // still signalled and waited for below.
        while_running();
        ASSERT_EQ(::kill(process.pid(), signal), 0);
        EXPECT_EQ(process.wait_for_exit(20s), 0) << process.standard_error();
        std::istringstream console(process.standard_error());
        for (std::string line; std::getline(console, line);) {
            if (line.find("[ERROR]") == std::string::npos) continue;
            // The emptiness test is needed because find("") matches at position 0 of every line,
            // which would let any error through. A given expected_error is permitted here, not
            // required; a test that needs it must look for it itself.
            EXPECT_TRUE(!expected_error.empty() && line.find(expected_error) != std::string::npos) << line;
        }
    }
};

// The two messages tell which backup mode acted: this one for mode 1, the next for mode 2. Both
// begin with "Utworzono kopię zapasową", which serves to look for either.
const std::string kStartBackup = "Utworzono kopię zapasową (automatyczna, przy uruchomieniu)";
const std::string kDailyBackup = "Utworzono kopię zapasową (automatyczna, pierwsze uruchomienie dzisiaj)";

// Parses the raw file instead of using load_settings_from, so that at() throws and fails the test
// when a key is not really on disk.
nlohmann::json stored_json(const Sandbox& sandbox) { return nlohmann::json::parse(read_file(sandbox.settings)); }

class StartupFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("QUORV_BINARY")) GTEST_SKIP() << "QUORV_BINARY is not set";
    }
};

TEST_F(StartupFiles, FreshStartMakesDatabaseLogAndOneBackupAndSavesOnlyTheWindowOnClose) {
    Sandbox sandbox;
    sandbox.run("fresh", [&] {
        // The backup is looked at after its log line has appeared; checking the folder right after
        // the start would race with the program.
        ASSERT_TRUE(test::wait_until([&] { return sandbox.log_has(kStartBackup); }, 20s)) << read_file(sandbox.log);
        EXPECT_TRUE(fs::is_regular_file(sandbox.app_folder / "quorv.db"));
        const auto backups = sandbox.backups();
        ASSERT_EQ(backups.size(), 1u);
        // regex_match must cover the whole name: QUORV_2026-01-05-10-00-00.db passes, the same
        // name with .tmp after it does not.
        EXPECT_TRUE(std::regex_match(backups[0].filename().string(),
                                     std::regex(R"(QUORV_\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.db)")))
            << backups[0];
        // Start-up sets the shared range, which saves the filters.
        EXPECT_TRUE(test::wait_until([&] { return fs::exists(sandbox.settings); }, 20s));
    });
    // Read after run has returned, since the window's size is saved when it closes.
    const auto stored = stored_json(sandbox);
    EXPECT_EQ(stored.at("window_width"), 1280);
    EXPECT_EQ(stored.at("window_height"), 900);
    EXPECT_EQ(stored.at("window_maximized"), false);
    EXPECT_EQ(stored.at("auto_backup_mode"), 1);
    EXPECT_EQ(stored.at("last_auto_backup_date"), "") << "mode 1 never stores a date";
}

// SIGINT and SIGHUP end the program as SIGTERM does: through the window's close, which saves it.
TEST_F(StartupFiles, InterruptAndHangUpCloseTheWindowAsTermDoes) {
    for (const int signal : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // A new sandbox for each signal, so the SIGHUP round cannot pass on the settings file that
        // the SIGINT round left.
        Sandbox sandbox;
        sandbox.run("ended", [] {}, "", signal);
        const Settings after = load_settings_from(sandbox.settings);
        EXPECT_EQ(after.window_width, 1280u);
        EXPECT_EQ(after.window_height, 900u);
    }
}

// Started with the terminal's interrupt and hang-up ignored (nohup, a background job), the program
// goes on ignoring them once its own handling is in place; SIGTERM still closes it the usual way.
TEST_F(StartupFiles, AnInterruptAndAHangUpIgnoredAtTheStartStayIgnored) {
    Sandbox sandbox;
    fs::create_directories(sandbox.dir / "nohup");
    // Starts the process directly because Sandbox::run has no way to pass signals to be ignored
    // from the start.
    test::ChildProcess process(std::getenv("QUORV_BINARY"), sandbox.environment(), sandbox.dir / "nohup",
                               {SIGINT, SIGHUP});
    ASSERT_TRUE(process.wait_until_catching(SIGTERM, 20s)) << process.standard_error();
    EXPECT_TRUE(process.ignores(SIGINT));
    EXPECT_TRUE(process.ignores(SIGHUP));
    // SIGHUP goes first: under its default action it would kill the process and the exit code
    // below would not be 0. A handler that closed the window would also give 0, which is why
    // ignores() is checked above.
    ASSERT_EQ(::kill(process.pid(), SIGHUP), 0);
    ASSERT_EQ(::kill(process.pid(), SIGTERM), 0);
    EXPECT_EQ(process.wait_for_exit(20s), 0) << process.standard_error();
    EXPECT_EQ(load_settings_from(sandbox.settings).window_width, 1280u) << "closed the usual way";
}

TEST_F(StartupFiles, TemporaryFilesLeftByAnInterruptedRunAreRemovedAndTheUsersFilesKept) {
    Sandbox sandbox;
    const fs::path backups = sandbox.app_folder / "Backups";
    fs::create_directories(backups);
    // What the removable names share is ".quorv-", a number, "-", a number and a final ".tmp",
    // alone or after another file's name.
    const std::vector<fs::path> leftovers = {sandbox.app_folder / ".quorv-4242-0.tmp",
                                             backups / ".quorv-4242-1.tmp",
                                             // as earlier versions named them
                                             sandbox.app_folder / "settings.json.quorv-4242-0.tmp",
                                             sandbox.app_folder / "quorv.db.quorv-4242-3.tmp",
                                             backups / "QUORV_2026-01-05-10-00-00.db.quorv-4242-1.tmp"};
    // Each of these misses one part of that pattern: no ".quorv-" mark, something after ".tmp", a
    // single number, or a letter in place of the first number.
    const std::vector<fs::path> kept = {sandbox.app_folder / "notes.tmp", backups / "notes.tmp",
                                        sandbox.app_folder / "notes.quorv-4242-1.tmp.txt",
                                        sandbox.app_folder / ".quorv-4242.tmp", backups / ".quorv-4242-1.tmp.txt",
                                        sandbox.app_folder / ".quorv-x-1.tmp"};
    // Leftovers and kept files get the same age, so age cannot be what spares the kept ones and
    // the name has to decide.
    const auto earlier = fs::file_time_type::clock::now() - 1h;
    for (const auto& file : leftovers) {
        std::ofstream(file) << "part of a file";
        fs::last_write_time(file, earlier);
    }
    for (const auto& file : kept) {
        std::ofstream(file) << "the user's";
        fs::last_write_time(file, earlier);
    }
    // An interrupted import's private copy of a chosen file and its journal.
    const fs::path private_copy = backups / ".quorv-4242-2.tmp";
    fs::create_directory(private_copy);
    for (const char* name : {"kopia.db", "kopia.db-journal"}) std::ofstream(private_copy / name) << "part of a copy";
    // Set after the files are created inside, because adding an entry to a folder moves its
    // modification time to now.
    fs::last_write_time(private_copy, earlier);

    sandbox.run("leftovers", [&] {
        ASSERT_TRUE(test::wait_until([&] { return sandbox.log_has(kStartBackup); }, 20s)) << read_file(sandbox.log);
    });
    const std::string log = read_file(sandbox.log);
    for (const auto& file : leftovers) {
        EXPECT_FALSE(fs::exists(file)) << file;
        const std::string line = "[INFO] Usunięto pozostawiony plik tymczasowy: " + file.string() + "\n";
        EXPECT_NE(log.find(line), std::string::npos) << line;
        // First and last occurrence being the same means one line. If the line were absent both
        // would be npos and equal too, so the check above is needed as well.
        EXPECT_EQ(log.find(line), log.rfind(line)) << "one line per file";
    }
    EXPECT_FALSE(fs::exists(private_copy));
    EXPECT_NE(log.find("[INFO] Usunięto pozostawiony katalog tymczasowy: " + private_copy.string() + "\n"),
              std::string::npos)
        << log;
    // Comparing the text shows that the file is still there and also that it was not rewritten.
    for (const auto& file : kept) EXPECT_EQ(read_file(file), "the user's") << file;
    EXPECT_EQ(log.find("Nie udało się usunąć"), std::string::npos) << log;
}

TEST_F(StartupFiles, SavedWindowSizeIsUsedAndKeptOnClose) {
    Sandbox sandbox;
    Settings settings = default_settings();
    // Differs from the 1280 by 900 that a fresh start saves, so getting these numbers back shows
    // that they were read. The company name shows that saving on close carries over settings
    // unrelated to the window.
    settings.window_width = 1500;
    settings.window_height = 960;
    settings.company_name = "Firma";
    // The result is false on success, hence ASSERT_FALSE.
    ASSERT_FALSE(save_settings_to(sandbox.settings, settings));
    sandbox.run("sized");
    const Settings after = load_settings_from(sandbox.settings);
    EXPECT_EQ(after.window_width, 1500u);
    EXPECT_EQ(after.window_height, 960u);
    EXPECT_EQ(after.company_name, "Firma");
}

TEST_F(StartupFiles, MaximisedWindowKeepsTheLastNormalSize) {
    Sandbox sandbox;
    Settings settings = default_settings();
    settings.window_maximized = true;
    // The normal size is stored next to the maximised flag. Saving the maximised window's own
    // measurements on close would replace 1400 by 950 and fail the checks below.
    settings.window_width = 1400;
    settings.window_height = 950;
    ASSERT_FALSE(save_settings_to(sandbox.settings, settings));
    sandbox.run("maximised");
    const Settings after = load_settings_from(sandbox.settings);
    EXPECT_TRUE(after.window_maximized);
    EXPECT_EQ(after.window_width, 1400u);
    EXPECT_EQ(after.window_height, 950u);
}

TEST_F(StartupFiles, RejectedSettingsFilesFallBackToDefaultsAndAreRewrittenWholeOnClose) {
    // The first case is valid JSON but lacks most fields. Its 1600 by 1000 must not survive, which
    // shows that a file is refused whole and not merged with the defaults.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"partial record", R"({"auto_backup_mode": 0, "window_width": 1600, "window_height": 1000})"},
        {"not JSON", "{auto_backup_mode: 0"},
        {"wrong type", R"({"auto_backup_mode": "never"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox sandbox;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the program starts.
        std::ofstream(sandbox.settings) << c.text;
        sandbox.run("rejected", [&] {
            // The default mode 1 applies, not the file's 0.
            EXPECT_TRUE(test::wait_until([&] { return sandbox.log_has(kStartBackup); }, 20s)) << read_file(sandbox.log);
        }, "[ERROR] Błąd parsowania settings.json");
        // Required here because run merely tolerates this error on the console and would also pass
        // without it.
        EXPECT_TRUE(sandbox.log_has("[ERROR] Błąd parsowania settings.json")) << read_file(sandbox.log);
        // The whole record is compared, so a field that took a value from the rejected file shows
        // up even if nobody thought to check it. Only what the program itself saves in a run is
        // set over the defaults: the window size and the report range.
        Settings expected = default_settings();
        expected.window_width = 1280;
        expected.window_height = 900;
        const auto [first, last] = previous_month_range(today_utc());  // the start-up range, saved
        expected.report_start_year = first.year;
        expected.report_start_month = first.month;
        expected.report_start_day = first.day;
        expected.report_end_year = last.year;
        expected.report_end_month = last.month;
        expected.report_end_day = last.day;
        EXPECT_EQ(load_settings_from(sandbox.settings), expected) << read_file(sandbox.settings);
    }
}

TEST_F(StartupFiles, DailyBackupModeMakesOneBackupADay) {
    Sandbox sandbox;
    Settings settings = default_settings();
    settings.auto_backup_mode = 2;
    // Any day before today makes the daily backup due at the first start.
    settings.last_auto_backup_date = "2020-01-01";
    ASSERT_FALSE(save_settings_to(sandbox.settings, settings));

    sandbox.run("first", [&] {
        EXPECT_TRUE(test::wait_until([&] { return sandbox.log_has(kDailyBackup); }, 20s)) << read_file(sandbox.log);
    });
    EXPECT_EQ(sandbox.backups().size(), 1u);
    // The stored day is the local one, unlike the report range above, which is worked out from the
    // UTC day.
    EXPECT_EQ(load_settings_from(sandbox.settings).last_auto_backup_date, iso_date_text(today_local()));

    // The same day again: nothing is sent (the log is new with each start).
    sandbox.run("second", [&] { std::this_thread::sleep_for(1500ms); });
    // Searches for the beginning common to both backup messages, so a backup of either kind fails
    // the test.
    EXPECT_FALSE(sandbox.log_has("Utworzono kopię zapasową")) << read_file(sandbox.log);
    EXPECT_EQ(sandbox.backups().size(), 1u);
}

}  // namespace
}  // namespace quorv
