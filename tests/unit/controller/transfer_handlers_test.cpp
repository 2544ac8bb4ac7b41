// The data transfer handlers on a real window's globals: the dialog each one asks for, the command
// it sends to the database worker's channel, the log export's copy and its refusals.
#include "controller/transfer_handlers.h"

#include "contract/settings_global.h"
#include "db/schema.h"
#include "settings/settings_store.h"
#include "support/handler_rig.h"
#include "support/log_capture.h"
#include "support/read_file.h"
#include "support/scripted_dialogs.h"
#include "support/user_folders.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <variant>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// The user folders come first among the bases, so they are set up before the paths below are taken
// from them.
struct TransferHandlers : test::UserFolders, test::HandlerWindow {
    test::ScriptedDialogs::Installed dialogs;
    test::LogCapture log;

    void SetUp() override {
        test::UserFolders::SetUp();
        ASSERT_TRUE(window) << window_error;
        // The paths are filled in before the handlers are registered with this context.
        context.log_file = app_folder() / "quorv.log";
        context.documents = home() / "Documents";
        // This exact line is what the log export test later expects in the copy.
        write(context.log_file, "12:00:00 [INFO] Started\n");
        controller::register_transfer_handlers(context);
    }
    void TearDown() override {
        // The window goes while the folders still exist, so nothing it does on closing meets a
        // removed folder.
        window.reset();
        test::UserFolders::TearDown();
    }
    UiSettings& settings() { return window->global<UiSettings>(); }
};

// One row of the table for the handlers that ask for a file and send one command with its path.
struct FileCase {
    const char* name;
    std::function<void(UiSettings&)> raise;
    bool save;                       // a save dialog, else an open dialog
    const char* default_name;        // save dialogs only
    const char* default_extension;   // save dialogs only
    const char* filter;              // the first filter's name
    const char* key;                 // the last_dirs entry the chosen folder goes under
    // Gives no path when the command is of another type, so one comparison with the chosen path
    // checks the type and the path together.
    std::function<std::optional<fs::path>(const db::DbCommand&)> path_sent;
};

// Builds that check for one command type. Both worker imports use the same type, so their rows
// differ by dialog filter and folder key instead.
template <class Command>
std::function<std::optional<fs::path>(const db::DbCommand&)> path_of() {
    return [](const db::DbCommand& c) -> std::optional<fs::path> {
        if (const auto* command = std::get_if<Command>(&c)) return command->path;
        return std::nullopt;
    };
}

TEST_F(TransferHandlers, EachFileHandlerAsksItsDialogAndSendsItsCommand) {
    const std::vector<FileCase> cases{
        {"export_workers", [](UiSettings& s) { s.invoke_export_workers(); }, true, "employees.csv", "csv",
         "Plik Oddzielany przecinkami", "export_workers", path_of<db::cmd::ExportWorkers>()},
        {"import_workers", [](UiSettings& s) { s.invoke_import_workers(); }, false, "", "",
         "Plik Oddzielany przecinkami", "import_workers", path_of<db::cmd::ImportWorkers>()},
        {"import_workers_old", [](UiSettings& s) { s.invoke_import_workers_old(); }, false, "", "",
         "Plik danych pracowników", "import_workers_old", path_of<db::cmd::ImportWorkers>()},
        {"export_db plain", [](UiSettings& s) { s.invoke_export_db(false); }, true, "QUORV.db", "db", "Baza danych",
         "export_db", path_of<db::cmd::ExportDb>()},
        {"export_db anonymised", [](UiSettings& s) { s.invoke_export_db(true); }, true, "QUORV_anonymous.db", "db",
         "Baza danych", "export_db", path_of<db::cmd::ExportDbAnonymous>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is named after the key, for example "export_workers/chosen.file", so a folder
        // stored under the wrong key cannot pass for the right one.
        const fs::path chosen = home() / c.key / "chosen.file";
        // The recorded dialogs would otherwise add up over the cases and spoil the counts and the
        // index 0 below.
        dialogs->saves.clear();
        dialogs->opens.clear();
        // Answers are used in order: the first call gets the path, the second gets nothing, which
        // stands for a cancelled dialog.
        dialogs->answers = {chosen, std::nullopt};
        c.raise(settings());
        c.raise(settings());  // cancelled: nothing more
        const auto commands = sent();
        // Two calls but one command: the cancelled one must send nothing.
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(c.path_sent(commands[0]), chosen);
        if (c.save) {
            // Both calls reached the dialog, so the missing second command comes from the cancel
            // and not from a handler that did not run.
            ASSERT_EQ(dialogs->saves.size(), 2u);
            EXPECT_EQ(dialogs->saves[0].default_name, c.default_name);
            EXPECT_EQ(dialogs->saves[0].default_extension, c.default_extension);
            EXPECT_EQ(dialogs->saves[0].filters.at(0).name, c.filter);
        } else {
            ASSERT_EQ(dialogs->opens.size(), 2u);
            EXPECT_EQ(dialogs->opens[0].filters.at(0).name, c.filter);
        }
        // The folder is read back from the stored settings after the cancelled call, so this also
        // shows that a cancel does not overwrite it.
        EXPECT_EQ(load_settings().last_dirs.at(c.key), chosen.parent_path().string());
    }
}

TEST_F(TransferHandlers, ImportFollowsTheOpenerThatShowedThePopup) {
    QSignalSpy popups(window.get(), &MainWindowInterface::popup_open_requested);
    // The restore dialog is expected to start in this folder, so it is made beforehand.
    fs::create_directories(app_folder() / "Backups");
    const fs::path file = home() / "in" / "other.db";

    dialogs->answers = {file};
    // This opener marks the next import as a restore. The argument of the import itself is a
    // separate choice, whether to keep the devices.
    settings().invoke_restore_db_open();
    settings().invoke_import_db(true);
    // The flag is cleared by the import: the next import without an opener is a plain one.
    dialogs->answers = {std::nullopt};
    settings().invoke_import_db(false);

    // The import sent is followed until its result; the cancelled choice sends nothing.
    ASSERT_EQ(popups.size(), 2);
    EXPECT_EQ(popups[0][0].toString(), "ImportDbOptionsPopup");
    EXPECT_EQ(popups[1][0].toString(), "ImportDbProgressPopup");
    EXPECT_EQ(dialogs->start_folders.at(0), app_folder() / "Backups");
    EXPECT_TRUE(log.contains("[INFO] Importing database (keep_devices=true, restore=true)"));
    // The line appears for the cancelled import too, so it records the request and not a sent
    // command.
    EXPECT_TRUE(log.contains("[INFO] Importing database (keep_devices=false, restore=false)"));
    const auto settings_file = load_settings();
    // A restore remembers its folder under its own key. The plain import was cancelled and so
    // leaves no entry of its own.
    EXPECT_TRUE(settings_file.last_dirs.contains("restore_backup"));
    EXPECT_FALSE(settings_file.last_dirs.contains("import_db"));

    // backup_before_import is on by default: the import asks for its backup first.
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<db::cmd::ImportDb>(commands[0]));
    EXPECT_EQ(std::get<db::cmd::ImportDb>(commands[0]).path, file);
    EXPECT_TRUE(std::get<db::cmd::ImportDb>(commands[0]).keep_devices);
    EXPECT_TRUE(std::get<db::cmd::ImportDb>(commands[0]).backup_first);
}

TEST_F(TransferHandlers, ImportWithoutBackupAsksForNone) {
    Settings stored = load_settings();
    stored.backup_before_import = false;
    // The save gives a value that tests true on failure, hence the negated check.
    ASSERT_FALSE(save_settings(stored));
    QSignalSpy popups(window.get(), &MainWindowInterface::popup_open_requested);
    // The plain opener, in contrast to the restore one: the import after it must be logged with
    // restore=false, even with the export popup opened in between.
    settings().invoke_import_db_open();
    settings().invoke_export_db_open();
    dialogs->answers = {home() / "a.db"};
    settings().invoke_import_db(false);

    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups[1][0].toString(), "ExportDbPopup");
    EXPECT_EQ(popups[2][0].toString(), "ImportDbProgressPopup");
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<db::cmd::ImportDb>(commands[0]));
    // The setting is read when the import is asked for, since it was changed after the handlers
    // had been registered.
    EXPECT_FALSE(std::get<db::cmd::ImportDb>(commands[0]).backup_first);
    EXPECT_TRUE(log.contains("restore=false)"));
}

TEST_F(TransferHandlers, FailedSendsAreLoggedWithTheirNames) {
    // With the receiving end gone each send fails, while the dialogs still answer as usual.
    channel.second = {};  // the database worker has ended
    QSignalSpy popups(window.get(), &MainWindowInterface::popup_open_requested);
    // One answer for each of the four handlers below, in the order they are called, so each gets
    // as far as its send.
    dialogs->answers = {home() / "x.csv", home() / "y.txt", home() / "z.db", home() / "w.db"};
    settings().invoke_import_workers();
    settings().invoke_import_workers_old();
    settings().invoke_export_db(true);
    settings().invoke_import_db(true);
    // Both worker imports send the same command type, so the "(old)" in the text is what tells
    // their failures apart.
    for (const char* line : {"Błąd wysyłania ImportWorkers: ", "Błąd wysyłania ImportWorkers (old): ",
                             "Błąd wysyłania eksportu bazy danych: ", "Błąd wysyłania ImportDb: "})
        EXPECT_TRUE(log.contains(std::string("[ERROR] ") + line)) << line;
    // The progress popup waits for a result from the worker, so it may open only after a send that
    // succeeded.
    EXPECT_TRUE(popups.isEmpty()) << "no import runs: nothing follows it";
}

TEST_F(TransferHandlers, LogExportCopiesTheLogAndRefusesTheLiveFiles) {
    const fs::path target = home() / "out" / "quorv.log";
    // The target already exists with other content, so the copy has to replace it.
    write(target, "old");
    dialogs->answers = {target};
    settings().invoke_export_logs();
    EXPECT_EQ(test::read_file(target), "12:00:00 [INFO] Started\n");
    EXPECT_FALSE(log.contains("Błąd kopiowania pliku logów"));

    // The database file is put where the handlers would look for it under the same documents
    // folder.
    const fs::path database = db::database_path(home() / "Documents");
    write(database, "SQLite format 3");
    // Choosing the log itself or the database as the target must leave that file as it was, so its
    // content is compared before and after.
    for (const fs::path& live : {context.log_file, database}) {
        SCOPED_TRACE(live.string());
        const std::string before = test::read_file(live);
        dialogs->answers = {live};
        settings().invoke_export_logs();
        EXPECT_EQ(test::read_file(live), before);
    }
    const auto lines = log.lines();
    // One error for each live file. The successful copy was checked above to log none, so the
    // total is exactly two.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("[ERROR] Błąd kopiowania pliku logów: ") != std::string::npos; }),
              2);
    // No temporary file is left beside a refused or finished copy.
    for (const auto& entry : fs::directory_iterator(home() / "out")) EXPECT_EQ(entry.path().filename(), "quorv.log");
}

}  // namespace
}  // namespace quorv
