/*
 * Exercises reading and writing settings.json in a temporary folder made anew for each test. The
 * tests put raw text on disk, load it through load_settings_from, change the returned record, pass
 * it to save_settings_to, then compare the bytes on disk, the folder listing and the log. Loading
 * yields a record even for a missing or refused file, while saving returns an empty optional on
 * success and an error otherwise. A save also judges the file it is about to replace, so a refused
 * one is copied aside first.
 */
#include "settings/settings_json.h"
#include "settings/settings_store.h"
#include "support/log_capture.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps bytes such as \xFF as given. The stream is a temporary, closed when the
// statement ends, so the next load sees the whole content.
void write_file(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

using test::read_file;

// Iteration order is unspecified, so listings are compared only where no entry or a single one is
// expected.
std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// The reader accepts this text. Its auto_update is false while the default is true, so a false
// after loading proves the file was read.
const std::string kRequiredOnly =
    R"({"auto_update":false,"company_name":"A","company_addr":"B","company_tin":"C","company_logo":"",)"
    R"("count_break":true,"count_remote":true,"break_time":15})";

TEST(SettingsStore, MissingFileGivesTheDefaultRecordAndCreatesNothing) {
    test::TempDir dir;
    test::LogCapture log;
    EXPECT_EQ(load_settings_from(dir / "settings.json"), default_settings());
    EXPECT_TRUE(folder_entries(dir.path()).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(SettingsStore, UnusableFileIsLoggedLeftAloneAndGivesDefaults) {
    struct Case {
        std::string name;
        std::string content;
        std::vector<std::string> logged;
    };
    // Invalid UTF-8 is logged twice, once for reading and once for parsing. The last text differs
    // from an accepted one only by its three leading bytes.
    const std::vector<Case> cases = {
        {"empty object", "{}", {"[ERROR] Błąd parsowania settings.json: missing field `auto_update`"}},
        {"not UTF-8", "{\"company_name\":\"\xFF\"}",
         {"[ERROR] Błąd odczytu settings.json: stream did not contain valid UTF-8", "[ERROR] Błąd parsowania settings.json: "}},
        {"byte-order mark", "\xEF\xBB\xBF" + kRequiredOnly, {"[ERROR] Błąd parsowania settings.json: byte-order mark"}},
    };
    for (const auto& [name, content, logged] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        write_file(dir / "settings.json", content);
        test::LogCapture log;
        EXPECT_EQ(load_settings_from(dir / "settings.json"), default_settings());
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), logged.size());
        // rfind from position 0 is a starts-with test, so the wording after the prefix may vary.
        // The size check above has to stop the test first, or entries[i] could run past the end.
        for (std::size_t i = 0; i < logged.size(); ++i) EXPECT_EQ(entries[i].rfind(logged[i], 0), 0u) << entries[i];
        EXPECT_EQ(read_file(dir / "settings.json"), content);
    }
}

TEST(SettingsStore, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const auto file = dir / "settings.json";
    // Drops the closing brace and puts it back after one more member, which the reader tolerates
    // but does not keep.
    write_file(file, kRequiredOnly.substr(0, kRequiredOnly.size() - 1) + R"(,"theme":"dark"})");
    Settings settings = load_settings_from(file);
    EXPECT_FALSE(settings.auto_update);
    settings.window_width = 1400;
    ASSERT_EQ(save_settings_to(file, settings), std::nullopt);

    std::string error;
    EXPECT_EQ(read_file(file), *settings_to_json(settings, error));
    EXPECT_EQ(read_file(file).find("theme"), std::string::npos) << "unknown members vanish at the next write";
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(load_settings_from(file), settings);
}

TEST(SettingsStore, LastDirsSurviveRepeatedReadChangeWrite) {
    test::TempDir dir;
    const auto file = dir / "settings.json";
    Settings settings;
    settings.last_dirs = {{"csv", "/home/a/Pulpit"}, {"pdf", "/home/a/Raporty"}};
    ASSERT_EQ(save_settings_to(file, settings), std::nullopt);
    for (int i = 0; i < 3; ++i) {
        Settings again = load_settings_from(file);
        // Break times 20, 21 and 22 make each round write a different record, so last_dirs has to
        // pass through three real rewrites.
        again.break_time = 20 + i;
        ASSERT_EQ(save_settings_to(file, again), std::nullopt);
    }
    EXPECT_EQ(load_settings_from(file).last_dirs, settings.last_dirs);
}

TEST(SettingsStore, RejectedFileIsReplacedByDefaultsPlusTheWritersFields) {
    test::TempDir dir;
    const auto file = dir / "settings.json";
    write_file(file, "{\"auto_update\":");
    Settings settings = load_settings_from(file);
    settings.window_width = 1300;
    settings.window_height = 950;
    ASSERT_EQ(save_settings_to(file, settings), std::nullopt);
    Settings expected = default_settings();
    expected.window_width = 1300;
    expected.window_height = 950;
    EXPECT_EQ(load_settings_from(file), expected);
}

TEST(SettingsStore, RejectedFileIsKeptBesideBeforeItIsWrittenOver) {
    test::TempDir dir;
    const auto file = dir / "settings.json";
    const auto kept = dir / "settings.json.rejected";
    for (const std::string& content : {std::string("{\"auto_update\":"), std::string("{\"company_name\":\"\xFF\"}")}) {
        write_file(file, content);
        test::LogCapture log;
        // The load is evaluated first, as the argument, while the refused text is still on disk;
        // the save then finds that text and copies it.
        ASSERT_EQ(save_settings_to(file, load_settings_from(file)), std::nullopt);
        EXPECT_EQ(read_file(kept), content) << "an older rejected file is replaced";
        EXPECT_TRUE(log.contains("[WARN] Odrzucony plik settings.json zachowano jako " + kept.string()));
        EXPECT_EQ(load_settings_from(file), default_settings());
    }

    // A file the reader accepts is written over without a copy; the old rejected one stays.
    write_file(file, kRequiredOnly);
    ASSERT_EQ(save_settings_to(file, Settings{}), std::nullopt);
    EXPECT_EQ(read_file(kept), "{\"company_name\":\"\xFF\"}");

    // When the copy cannot be made, the refused file is not written over.
    write_file(file, "{}");
    fs::remove(kept);
    // A folder under the copy's name makes the copy fail. The older copy is removed first because
    // a file holds that name.
    fs::create_directory(kept);
    EXPECT_NE(save_settings_to(file, Settings{}), std::nullopt);
    EXPECT_EQ(read_file(file), "{}");
}

TEST(SettingsStore, FailedWritesReturnTheErrorAndKeepTheOldContent) {
    test::TempDir dir;
    const auto file = dir / "settings.json";
    write_file(file, kRequiredOnly);
    // On POSIX a rename over a file depends on the folder's permissions, not the file's, so a save
    // that renames has to look at the file's own mode to refuse here.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_NE(save_settings_to(file, Settings{}), std::nullopt) << "read-only file";
    EXPECT_EQ(read_file(file), kRequiredOnly);
    // Writable again, so the next failure can come only from the logo path: 0xFE never occurs in
    // UTF-8.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    Settings bad_logo;
    bad_logo.company_logo = fs::path("logo\xFE.png");
    EXPECT_NE(save_settings_to(file, bad_logo), std::nullopt) << "logo path not Unicode";
    EXPECT_EQ(read_file(file), kRequiredOnly);

    EXPECT_NE(save_settings_to(dir / "gone" / "settings.json", Settings{}), std::nullopt) << "folder vanished";
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"settings.json"});
}

}  // namespace
}  // namespace quorv
