// A close of the window (as SIGTERM asks it) while a file dialog opened from the window is up, in the
// real window with the real Qt dialog, database worker and handlers: the dialog is ended as cancelled,
// so nothing is done with a file chosen in it, and the window then closes the usual way.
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
    // chosen in it and the window is asked to close twice in a row. A dialog still up long after is
    // ended by the test, as a failure.
    void close_while_open(const std::function<void()>& open_dialog, const fs::path& chosen) {
        bool asked = false;
        QDeadlineTimer left_alone;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            if (!asked) {
                asked = true;
                dialog->selectFile(QString::fromStdString(chosen.string()));
                app->window()->close();
                app->window()->close();
                left_alone.setRemainingTime(20000);
            } else if (left_alone.hasExpired()) {
                ADD_FAILURE() << "the dialog stayed after the close";
                dialog->reject();
            }
        });
        poll.start(10);
        open_dialog();
        EXPECT_TRUE(asked) << "no dialog was shown";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};

struct DialogCase {
    const char* name;
    std::function<void(FileDialogClose&)> open;
    bool update_waits;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

struct FileDialogCloseCase : FileDialogClose, ::testing::WithParamInterface<DialogCase> {};

// The import's and the restore's "Otwórz" dialog, through its options popup, and the database
// export's save dialog, through its own: once the dialog is ended the window closes, or, with an
// update waiting, asks as a close does then. Nothing is imported from the file chosen in the dialog
// nor exported into it, and the log tells the cancel once.
TEST_P(FileDialogCloseCase, TheDialogIsCancelledAndTheWindowClosesTheUsualWay) {
    const DialogCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    if (c.update_waits) {
        settings().set_auto_update(true);
        app->global<UiUpdate>().set_update_available(true);
    }
    const fs::path chosen = home() / "in" / "inna-firma.db";
    {
        fs::create_directories(chosen.parent_path());
        auto conn = db::open_database(chosen);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec("INSERT INTO workers(id, first_name, last_name) VALUES (1, 'Olga', 'Zając');").ok());
    }

    close_while_open([&] { c.open(*this); }, chosen);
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
    EXPECT_EQ(workers(chosen), "Olga") << "nothing written over the chosen file";
    EXPECT_FALSE(fs::exists(app_folder() / "Backups" / "temp_import.db")) << "no import began";
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FileDialogCloseCase,
    ::testing::Values(DialogCase{"TheImports",
                                 [](FileDialogClose& t) {
                                     t.settings().invoke_import_db_open();
                                     t.click(t.named("confirm_button"));
                                 },
                                 false},
                      DialogCase{"TheRestoresAnUpdateWaiting",
                                 [](FileDialogClose& t) {
                                     t.settings().invoke_restore_db_open();
                                     t.click(t.named("confirm_button"));
                                 },
                                 true},
                      DialogCase{"TheDatabaseExports",
                                 [](FileDialogClose& t) {
                                     t.settings().invoke_export_db_open();
                                     t.click(t.named("confirm_button"));
                                 },
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorv
