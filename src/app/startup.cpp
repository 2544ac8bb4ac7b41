#include "app/startup.h"

#include "app/leftover_files.h"
#include "app/single_instance.h"
#include "app/startup_wiring.h"
#include "app/version.h"
#include "common/end_process.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "contract/file_failure_text.h"
#include "contract/qt_text.h"
#include "db/held_file.h"
#include "db/schema.h"
#include "platform/display.h"
#include "platform/file_failure.h"
#include "platform/known_folders.h"
#include "platform/message_box.h"
#include "settings/app_folder.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <system_error>

namespace quorv::app {
namespace {

constexpr const char* kStartupFailedTitle = "Błąd uruchomienia";
constexpr const char* kClosing = "\n\nAplikacja zostanie zamknięta.";

// A file the start could not make, told in the built-in words with the system's text after them.
std::string failure_words(const platform::FileFailure& failure) {
    const SharedGlobals builtin;
    return file_failure_text(builtin.get<UiTexts>(), failure).toStdString();
}

int startup_failed(const std::string& text) {
    platform::show_error_box(kStartupFailedTitle, text + kClosing);
    return 1;
}

// The UI part of start-up: builds and shows the main window and runs the event loop.
int run_window(QApplication& app) {
    std::string error;
    auto window = AppWindow::create(error);
    if (!window) {
        log::error("Nie udało się zainicjalizować interfejsu: " + error);
        return startup_failed("Nie udało się zainicjalizować interfejsu użytkownika:\n" + error);
    }
    window->set_app_version(to_qstring(app_version));
    close_on_termination_request(*window);
    // Left alive to the end of the process: the workers are not joined and keep their channels open.
    StartupWiring* wiring = wire_startup(*window).release();
    show_main_window(*window, *wiring);
    const int code = app.exec();
    if (code != 0) {
        const std::string reason = "event loop returned " + std::to_string(code);
        log::error("UI event loop exited with error: " + reason);
        platform::show_error_box("Błąd aplikacji",
                                 "Wystąpił błąd podczas działania aplikacji:\n" + reason + kClosing);
    }
    return 0;
}

}  // namespace

int run_program(int argc, char** argv) {
    const auto started = std::filesystem::file_time_type::clock::now();
    // Created first: even the already-running box needs it. Without any display there is none.
    std::unique_ptr<QApplication> app;
    if (platform::display_available()) app = std::make_unique<QApplication>(argc, argv);

    if (!ensure_single_instance()) return 0;

    const auto folder = app_folder();
    if (!folder) return startup_failed("Nie udało się odnaleźć folderu Dokumenty użytkownika.");
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (ec)
        return startup_failed("Nie udało się utworzyć katalogu aplikacji:\n" + folder->string() + "\n\n" + ec.message());

    const auto log_file = *folder / "quorv.log";
    if (int error = 0; !log::install(log_file, error))
        return startup_failed("Nie udało się utworzyć pliku dziennika:\n" + log_file.string() + "\n\n" +
                              failure_words(platform::file_failure(error)));

    // After the single-instance check: a running instance's temporary files are never taken.
    remove_leftover_temporary_files(*folder, started);

    if (!app) {
        const std::string reason = "could not connect to display";
        log::error("Nie udało się zainicjalizować interfejsu: " + reason);
        return startup_failed("Nie udało się zainicjalizować interfejsu użytkownika:\n" + reason);
    }
    // A file another program holds is told before there is a window whose changes it would refuse.
    if (const auto documents = platform::documents_folder()) {
        if (const auto held = db::held_at_start(db::database_path(*documents))) {
            platform::show_error_box(db::kUnreadableDatabaseTitle, db::unreadable_database_text(*held));
            return 1;
        }
    }
    // Ended here, before what the running workers use (the application object, the log, static
    // objects) is destroyed under them.
    end_process(run_window(*app));
}

}  // namespace quorv::app
