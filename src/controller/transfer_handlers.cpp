/*
 * Connects the settings view's export and import callbacks to popups, file pickers and the
 * database worker. The openers only show a popup; the other handlers ask for a file and copy or
 * send nothing when none is picked. The log is copied here at once and a failure shown in the
 * window, while the workers and database transfers go out as commands. Import and restore share
 * one popup and one handler, told apart by a flag that their openers set.
 */
#include "controller/transfer_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/app_window.h"
#include "contract/file_failure_text.h"
#include "contract/settings_global.h"
#include "controller/handler_context.h"
#include "controller/log_export.h"
#include "db/backup_files.h"
#include "db/schema.h"
#include "settings/file_pickers.h"
#include "settings/settings_store.h"

#include <QPointer>

#include <string>
#include <utility>
#include <vector>

namespace quorv::controller {
namespace {

namespace fs = std::filesystem;

// Given to the log export along with its target, because the user may pick any path, even the
// database itself. Without a documents folder neither path can be formed and the list is empty.
std::vector<fs::path> files_an_export_keeps(const std::optional<fs::path>& documents) {
    if (!documents) return {};
    return {db::database_path(*documents), import_safety_copy_path(*documents)};
}

std::string word(bool value) { return value ? "true" : "false"; }

// The parameter type converts each caller's command struct to a DbCommand; the result of the send
// is dropped, as these callers have no step that depends on it.
void send(const db::DbSender& db, db::DbCommand command, std::string_view name) {
    send_or_log(name, db, std::move(command));
}

}  // namespace

void register_transfer_handlers(const HandlerContext& context) {
    if (!context.window) return;
    auto& settings = context.window->global<UiSettings>();
    const QPointer<AppWindow> weak = context.window;
    const db::DbSender db = context.db;
    // Written by the two openers and read by the import handler, which run at different times, so
    // they share ownership of it.
    const std::shared_ptr<bool> restore_mode = context.restore_mode;

    settings.on_export_db_open([weak] {
        if (weak) weak->invoke_show_export_db();
    });
    settings.on_import_db_open([weak, restore_mode] {
        *restore_mode = false;
        if (weak) weak->invoke_show_import_db_options();
    });
    // Shows the same popup as the import opener; only the flag differs.
    settings.on_restore_db_open([weak, restore_mode] {
        *restore_mode = true;
        if (weak) weak->invoke_show_import_db_options();
    });

    settings.on_export_logs([weak, log_file = context.log_file, documents = context.documents] {
        const auto target = pick_save_file("quorv.log", dialog_filters("export_logs"), "log", "export_logs");
        if (!target) return;
        const auto failure = export_log_file(log_file, *target, files_an_export_keeps(documents));
        // A successful copy ends here. The failure's wording comes from the window's texts, so the
        // rest needs the window.
        if (!failure || !weak) return;
        const QString reason = file_failure_text(weak->global<UiTexts>(), *failure);
        // The copy's own error; a refusal that has none, by its reason.
        log::error("Błąd kopiowania pliku logów: " +
                   (failure->system_text.empty() ? reason.toStdString() : failure->system_text));
        weak->invoke_show_export_failed(QString::fromStdString(target->string()), reason);
    });

    settings.on_export_workers([db] {
        const auto target = pick_save_file("employees.csv", dialog_filters("export_workers"), "csv", "export_workers");
        if (target) send(db, db::cmd::ExportWorkers{*target}, "ExportWorkers");
    });
    settings.on_import_workers([db] {
        const auto source = pick_open_file(dialog_filters("import_workers"), "import_workers");
        if (source) send(db, db::cmd::ImportWorkers{*source}, "ImportWorkers");
    });
    // Sends the same command as the import above; only the picker's key and the name given for the
    // log differ.
    settings.on_import_workers_old([db] {
        const auto source = pick_open_file(dialog_filters("import_workers_old"), "import_workers_old");
        if (source) send(db, db::cmd::ImportWorkers{*source}, "ImportWorkers (old)");
    });

    settings.on_export_db([db](bool anonymise) {
        // The choice decides both the suggested file name and the command, while the picker's
        // filters and key stay the same.
        const auto target = pick_save_file(anonymise ? "QUORV_anonymous.db" : "QUORV.db", dialog_filters("export_db"),
                                           "db", "export_db");
        if (!target) return;
        if (anonymise)
            send(db, db::cmd::ExportDbAnonymous{*target}, "eksportu bazy danych");
        else
            send(db, db::cmd::ExportDb{*target}, "eksportu bazy danych");
    });

    settings.on_import_db([db, restore_mode, weak](bool keep_devices) {
        // The key and the log line read the flag before it is cleared; clearing it keeps one
        // restore from turning a later import into another, even when no file is picked.
        const std::string key = *restore_mode ? "restore_backup" : "import_db";
        log::info("Importing database (keep_devices=" + word(keep_devices) + ", restore=" + word(*restore_mode) + ")");
        *restore_mode = false;
        // Paired with the call at the end of the handler, which is reached whether or not a file
        // is picked, so an early return in between would leave the window in this state.
        if (weak) weak->import_file_dialog(true);
        // The conditions below run in order: without a file nothing is sent, and the backup
        // setting is loaded only when the command is built. The progress popup follows a
        // successful send only, as otherwise no result would come to end it.
        const auto source = pick_open_file(dialog_filters(key), key);
        // Every command sent before runs first, on the rows it was made for; nothing is pressed on
        // the old lists once it is sent: its progress holds the window until its result.
        if (source &&
            send_or_log("ImportDb", db, db::cmd::ImportDb{*source, keep_devices, load_settings().backup_before_import}) &&
            weak)
            weak->invoke_show_import_db_progress();
        if (weak) weak->import_file_dialog(false);
    });
}

}  // namespace quorv::controller
