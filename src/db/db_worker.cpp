#include "db/db_worker.h"

#include "common/log.h"
#include "db/command_handlers.h"
#include "db/database_probe.h"
#include "db/held_devices.h"
#include "db/held_file.h"
#include "db/open_database.h"
#include "db/reload_repairs.h"
#include "db/schema.h"
#include "db/snapshot_push.h"
#include "db/snapshot_queries.h"
#include "db/waiting_recorders.h"

#include <QThread>

#include <utility>

namespace quorv::db {
namespace {

// Start-up could not open or read the file: the user is told, and the worker ends.
Status unreadable(DbUiSink& ui, const std::filesystem::path& documents, const Error& error) {
    (void)ui.database_unreadable(describe_unreadable_database(database_path(documents), error, documents));
    return error;
}

// Start-up could not read the file: the error is logged and the user told.
Status unreadable_read(DbWorkerState& state, const Error& error) {
    log::error("Błąd odczytu bazy danych: " + error.message);
    return unreadable(*state.ui, state.documents, error);
}

// Posts the workers and tags and the recorder rows, then takes the first snapshot and posts it: the
// views that need no events are shown while the events are read.
Status start(DbWorkerState& state) {
    migrate_wifi_variant_model_numbers(state.conn);
    auto first = read_workers_and_tags(state);
    if (!first) return unreadable_read(state, first.error());
    if (auto shown = posted(state.ui->workers_and_tags(std::move(*first))); !shown) return shown;
    auto devices = read_devices(state);
    if (!devices) return unreadable(*state.ui, state.documents, devices.error());
    (void)push_devices(*state.ui, std::move(*devices));
    if (auto loaded = reload_lists(state); !loaded) return unreadable_read(state, loaded.error());
    refresh_names(state);
    return push_snapshot(state);
}

// Brings everything the user interface shows up to date and posts it; keeps the old lists when the
// reload fails. Lists read from unchanged contents are not read again. A file held by another
// program fails every read after the whole wait: then the rest waits for the next turn. After a
// command that touched nothing, or found the file held, it fails at once, so recorder reports hold
// nothing up.
Status refresh_and_push(DbWorkerState& state) {
    state.conn.wait_for_held_file(!std::exchange(state.touched_nothing, false));
    const Status names = read_names(state);
    bool held = !names && is_busy(names.error());
    if (!held) {
        auto tags = list_tags(state.conn);
        if (tags) state.tags_by_worker = std::move(*tags);
        held = !tags && is_busy(tags.error());
    }
    if (!held) {
        if (auto reloaded = reload_lists_if_changed(state); !reloaded)
            log::error("Błąd odczytu bazy danych na początku iteracji: " + reloaded.error().message);
    }
    state.conn.wait_for_held_file(true);
    return push_snapshot(state);
}

// The next command; none once every sender is gone. While recorders wait for a file another program
// held, they are tried again about every second, between commands and while none comes.
std::optional<DbCommand> next_command(Receiver<DbCommand>& commands, DbWorkerState& state) {
    for (;;) {
        if (state.waiting_recorders.empty()) return commands.recv();
        if (const auto left = state.waiting_recorders.until_next_try(); left.count() > 0) {
            if (auto command = commands.recv_for(left)) return command;
            if (commands.is_closed()) return std::nullopt;
        } else if (auto stored = store_waiting_recorders(state); !stored) {
            log::error("Błąd odczytu urządzeń: " + stored.error().message);
        }
    }
}

}  // namespace

Status db_worker_loop(Receiver<DbCommand> commands, std::shared_ptr<DbUiSink> ui,
                      const std::filesystem::path& documents) {
    if (documents.empty()) {
        log::error("Failed to get document directory");
        return Error{"Failed to get document directory"};
    }
    // A file another program holds is told after one wait, before the opening waits at each of its
    // steps or writes to it.
    if (auto held = held_at_start(database_path(documents))) {
        std::string error = held->error;
        (void)ui->database_unreadable(std::move(*held));
        return Error{std::move(error)};
    }
    // A damaged file is told before the opening's repairs could write to it.
    if (auto failure = probe_database(database_path(documents))) {
        log::error("Błąd odczytu bazy danych: " + failure->message);
        return unreadable(*ui, documents, *failure);
    }
    Opening opening = open_and_repair(database_path(documents));
    if (opening.unfinished_rebuild) {
        (void)ui->database_unreadable(describe_unfinished_rebuild(database_path(documents), *opening.unfinished_rebuild));
        return opening.error;
    }
    if (!opening.db) return unreadable(*ui, documents, opening.error);
    DbWorkerState state{.conn = std::move(*opening.db), .ui = std::move(ui), .documents = documents};
    if (auto started = start(state); !started) return started;

    for (;;) {
        if (auto pushed = refresh_and_push(state); !pushed) return pushed;
        auto command = next_command(commands, state);
        if (!command) {
            log::error("DB worker error: " + std::string(kReceiveErrorText));
            return {};
        }
        if (std::holds_alternative<cmd::Shutdown>(*command)) {
            log::info("DB worker stopping");
            return {};
        }
        auto handled = handle_db_command(*command, state);
        if (state.stop_requested) return handled;
        if (!handled)
            log::error("Błąd obsługi komunikatu bazy danych — pomijam, wątek kontynuuje pracę: " +
                       handled.error().message);
    }
}

DbWorkerHandle spawn_db_worker(std::shared_ptr<DbUiSink> ui, std::filesystem::path documents) {
    auto [sender, receiver] = make_channel<DbCommand>();
    auto shared_receiver = std::make_shared<Receiver<DbCommand>>(std::move(receiver));
    QThread* thread = QThread::create([shared_receiver, ui = std::move(ui), documents = std::move(documents)] {
        (void)db_worker_loop(std::move(*shared_receiver), ui, documents);
    });
    thread->start();
    return DbWorkerHandle{std::move(sender), thread};
}

}  // namespace quorv::db
