// A signal that asks the program to end (SIGTERM, SIGINT, SIGHUP) while the database import's file
// dialog is open, or its message that the chosen file is missing, sent to a child process: this test
// program started again, running the program's window, wiring and signal handling with the real Qt
// dialog.
#include "app/startup_wiring.h"
#include "common/end_process.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "db/sqlite.h"
#include "settings/app_folder.h"
#include "settings/settings_store.h"
#include "sim/process/child_process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kChosenVariable = "QUORV_SIGNAL_DIALOG_CHOSEN";
constexpr const char* kPressVariable = "QUORV_SIGNAL_DIALOG_PRESS";

void announce(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// The child: runs only when started by the test below. Once the import's dialog is up it chooses
// the file it was given in it and, told to, presses its Open; once the dialog, or the question that
// press raised, is up it says "dialog open"; once the event loop has ended, "ended".
TEST(SignalDialogChild, Run) {
    const char* chosen = std::getenv(kChosenVariable);
    if (!chosen) GTEST_SKIP() << "only as the child of a signal dialog test";
    const auto folder = app_folder();
    ASSERT_TRUE(folder);
    int error = 0;
    ASSERT_TRUE(log::install(*folder / "quorv.log", error)) << error;
    std::string failure;
    auto window = AppWindow::create(failure);
    ASSERT_TRUE(window) << failure;
    const auto wiring = app::wire_startup(*window);
    app::close_on_termination_request(*window);
    app::show_main_window(*window, *wiring);

    const bool press = std::getenv(kPressVariable) != nullptr;
    bool chosen_in = false;
    bool told = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (told || !modal || !modal->isVisible()) return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !chosen_in) {
            chosen_in = true;
            dialog->selectFile(QString::fromUtf8(chosen));
            // Pressed from the event loop: the question runs a loop of its own until answered.
            if (press)
                QMetaObject::invokeMethod(static_cast<QDialog*>(dialog), &QDialog::accept, Qt::QueuedConnection);
        }
        if (!chosen_in || (press && !qobject_cast<QMessageBox*>(modal))) return;
        told = true;
        announce("dialog open");
    });
    poll.start(10);
    QTimer::singleShot(0, window.get(), [&] { window->global<UiSettings>().invoke_import_db(false); });
    QApplication::exec();
    announce("ended");
    end_process(0);
}

struct SignalCase {
    const char* name;
    int signal;
    // The file chosen is missing, and the dialog's Open is pressed: the dialog says so.
    bool missing = false;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class SignalDuringDialog : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override {
        if (std::getenv(kChosenVariable)) GTEST_SKIP() << "the child runs only SignalDialogChild";
        fs::create_directories(documents() / "Brannomark");
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);
    }

    fs::path home() const { return dir_ / "home"; }
    fs::path documents() const { return home() / "Documents"; }
    fs::path log_file() const { return documents() / "Brannomark" / "quorv.log"; }

    static void make_database(const fs::path& file, const std::string& sql) {
        fs::create_directories(file.parent_path());
        auto conn = db::open_database(file);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec(sql).ok()) << sql;
    }
    static std::string workers(const fs::path& file) {
        auto conn = db::Database::open(file);
        if (!conn) return conn.error().message;
        auto stmt = conn->prepare("SELECT group_concat(first_name, ';') FROM workers");
        if (!stmt) return stmt.error().message;
        auto row = stmt->step();
        return row && *row ? stmt->text(0) : "<none>";
    }

    test::TempDir dir_;
};

// The dialog, with its question, is ended with the program: the process ends normally, through the
// window's usual close (which saves its size), the log tells the cancel, and nothing of the file
// chosen in the dialog is imported.
TEST_P(SignalDuringDialog, EndsTheProgramWithTheDialogAndImportsNothing) {
    const SignalCase& c = GetParam();
    const fs::path live = db::database_path(documents());
    const fs::path chosen = home() / "in" / (c.missing ? "brak.db" : "inna-firma.db");
    ASSERT_NO_FATAL_FAILURE(make_database(live, "INSERT INTO workers(first_name, last_name) VALUES ('Anna', 'Nowak');"));
    if (!c.missing) {
        ASSERT_NO_FATAL_FAILURE(
            make_database(chosen, "INSERT INTO workers(first_name, last_name) VALUES ('Olga', 'Zając');"));
    } else {
        fs::create_directories(chosen.parent_path());
    }

    const fs::path output = dir_ / "child";
    fs::create_directories(output);
    test::ChildProcess child(fs::read_symlink("/proc/self/exe"),
                             {{kChosenVariable, chosen.string()},
                              {kPressVariable, c.missing ? "1" : ""},
                              {"GTEST_FILTER", "SignalDialogChild.Run"},
                              {"GTEST_TOTAL_SHARDS", ""},
                              {"GTEST_SHARD_INDEX", ""},
                              {"HOME", home().string()},
                              {"XDG_CONFIG_HOME", (home() / ".config").string()},
                              {"XDG_RUNTIME_DIR", (dir_ / "run").string()}},
                             output);
    const auto said = [&](const std::string& word) {
        return child.standard_output().find(word + "\n") != std::string::npos;
    };
    ASSERT_TRUE(test::wait_until([&] { return said("dialog open"); }, 60s)) << child.standard_error();
    ASSERT_EQ(::kill(child.pid(), c.signal), 0);
    EXPECT_EQ(child.wait_for_exit(60s), 0) << child.standard_error();
    EXPECT_TRUE(said("ended"));

    const std::string log = test::read_file(log_file());
    EXPECT_NE(log.find("[INFO] Zamknięcie okna anuluje otwarte okno wyboru pliku"), std::string::npos) << log;
    EXPECT_EQ(log.find("Starting database import"), std::string::npos) << log;
    EXPECT_EQ(workers(live), "Anna");
    EXPECT_EQ(load_settings_from(documents() / "Brannomark" / "settings.json").window_width, 1280u)
        << "the window closed the usual way";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringDialog,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"HangUp", SIGHUP},
                                           SignalCase{"TermOverTheMissingFilesMessage", SIGTERM, true},
                                           SignalCase{"HangUpOverTheMissingFilesMessage", SIGHUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorv
