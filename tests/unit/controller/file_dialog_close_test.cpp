// A close of the window (as SIGTERM asks it) while a file dialog opened from the window is up, or a
// question of the dialog's own over it, in the real window with the real Qt dialog, database worker
// and handlers: the dialog and its question are ended as cancelled, so nothing is done with a file
// chosen in it, and the window then closes the usual way.
#include "contract/shared_globals.h"
#include "controller/close_handlers.h"
#include "controller/handler_context.h"
#include "controller/transfer_handlers.h"
#include "db/sqlite.h"
#include "support/db_caught_up.h"
#include "support/log_capture.h"
#include "support/page_window.h"
#include "support/user_folders.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace quorv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCancelled = "[INFO] Zamknięcie okna anuluje otwarte okno wyboru pliku";

struct FileDialogClose : test::UserFolders, test::PageWindow {
    test::LogCapture log;
    controller::HandlerContext context;

    fs::path documents() const { return home() / "Documents"; }
    UiSettings& settings() { return app->global<UiSettings>(); }

    void start() {
        ASSERT_NO_FATAL_FAILURE(seed_database(documents(), "INSERT INTO workers(id, first_name, last_name) VALUES "
                                                           "(1, 'Anna', 'Nowak'), (2, 'Jan', 'Kowalski');"));
        ASSERT_NO_FATAL_FAILURE(load_window());
        start_db_worker(documents());
        context.db = db;
        context.window = app.get();
        context.log_file = app_folder() / "quorv.log";
        context.documents = documents();
        controller::register_transfer_handlers(context);
        controller::register_close_handlers(context);
        ASSERT_NO_FATAL_FAILURE(show_window());
    }
    void TearDown() override {
        close_window();
        test::UserFolders::TearDown();
    }

    bool shown(const char* type) const { return open_popup(type) != nullptr; }
    static std::string workers(const fs::path& database) {
        auto conn = db::Database::open(database);
        if (!conn) return conn.error().message;
        auto stmt = conn->prepare("SELECT group_concat(first_name, ';') FROM workers");
        if (!stmt) return stmt.error().message;
        auto row = stmt->step();
        return row && *row ? stmt->text(0) : "<none>";
    }

    // Runs `open_dialog`, which returns once its dialog is gone. While the dialog is up, `chosen` is
    // chosen in it, with `question` its Open or Save pressed, and once the dialog, or the question
    // that press raised, is up, the window is asked to close twice in a row. A dialog or question
    // still up long after is ended by the test, as a failure.
    void close_while_open(const std::function<void()>& open_dialog, const fs::path& chosen, bool question) {
        bool pressed = false;
        bool asked = false;
        QDeadlineTimer left_alone;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (asked) {
                if (!left_alone.hasExpired()) return;
                ADD_FAILURE() << "the dialog or its question stayed after the close";
                if (auto* left = qobject_cast<QDialog*>(modal)) left->reject();
            } else if (dialog && !pressed) {
                pressed = true;
                dialog->selectFile(QString::fromStdString(chosen.string()));
                // Pressed from the event loop: the question runs a loop of its own until answered.
                if (question)
                    QMetaObject::invokeMethod(static_cast<QDialog*>(dialog), &QDialog::accept, Qt::QueuedConnection);
            }
            const bool asking = qobject_cast<QMessageBox*>(modal) && qobject_cast<QFileDialog*>(modal->parent());
            if (!asked && pressed && asking == question) {
                asked = true;
                app->window()->close();
                app->window()->close();
                left_alone.setRemainingTime(20000);
            }
        });
        poll.start(10);
        open_dialog();
        EXPECT_TRUE(asked) << (pressed ? "no question was shown" : "no dialog was shown");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible() && qobject_cast<QMessageBox*>(widget)) << "a question stayed";
    }
};

// What the dialog is left with when the window is asked to close: the file chosen alone, the question
// whether to replace the existing file chosen in the save dialog, or the message that the file chosen
// in the open dialog is missing (removed since it was listed).
enum class Question { none, replace, missing };

struct DialogCase {
    const char* name;
    std::function<void(FileDialogClose&)> open;
    bool update_waits;
    Question question = Question::none;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

struct FileDialogCloseCase : FileDialogClose, ::testing::WithParamInterface<DialogCase> {};

// The import's and the restore's "Otwórz" dialog, through its options popup, and the database
// export's save dialog, through its own, each also with its own question up: once the dialog is ended
// the window closes, or, with an update waiting, asks as a close does then. Nothing is imported from
// the file chosen in the dialog nor exported into it, and the log tells the cancel once.
TEST_P(FileDialogCloseCase, TheDialogIsCancelledAndTheWindowClosesTheUsualWay) {
    const DialogCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    if (c.update_waits) {
        settings().set_auto_update(true);
        app->global<UiUpdate>().set_update_available(true);
    }
    const fs::path existing = home() / "in" / "inna-firma.db";
    {
        fs::create_directories(existing.parent_path());
        auto conn = db::open_database(existing);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec("INSERT INTO workers(id, first_name, last_name) VALUES (1, 'Olga', 'Zając');").ok());
    }
    const fs::path chosen = c.question == Question::missing ? home() / "in" / "brak.db" : existing;

    close_while_open([&] { c.open(*this); }, chosen, c.question != Question::none);
    if (c.update_waits) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown("CloseUpdatePopup"); }, 10000));
        EXPECT_TRUE(app->window()->isVisible());
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app->window()->isVisible(); }, 10000));
    }
    EXPECT_FALSE(shown("ImportDbProgressPopup"));
    EXPECT_EQ(log.count(kCancelled), 1u);
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(workers(db::database_path(documents())), "Anna;Jan");
    EXPECT_EQ(workers(existing), "Olga") << "nothing written over the chosen file";
    EXPECT_FALSE(fs::exists(home() / "in" / "brak.db"));
    EXPECT_FALSE(fs::exists(app_folder() / "Backups" / "temp_import.db")) << "no import began";
}

// The dialog opened through its popup's confirm button.
void open_import(FileDialogClose& t) {
    t.settings().invoke_import_db_open();
    t.click(t.named("confirm_button"));
}
void open_restore(FileDialogClose& t) {
    t.settings().invoke_restore_db_open();
    t.click(t.named("confirm_button"));
}
void open_export(FileDialogClose& t) {
    t.settings().invoke_export_db_open();
    t.click(t.named("confirm_button"));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogCloseCase,
                         ::testing::Values(DialogCase{"TheImports", open_import, false},
                                           DialogCase{"TheRestoresAnUpdateWaiting", open_restore, true},
                                           DialogCase{"TheDatabaseExports", open_export, false},
                                           DialogCase{"TheDatabaseExportsAskingToReplace", open_export, false,
                                                      Question::replace},
                                           DialogCase{"TheImportsTellingTheFileMissing", open_import, false,
                                                      Question::missing},
                                           DialogCase{"TheRestoresTellingTheFileMissingAnUpdateWaiting",
                                                      open_restore, true, Question::missing}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorv
