#include "controller/worker_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/qt_text.h"
#include "contract/row_choices.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "controller/worker_rows.h"
#include "ui_update/shown_rows.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorv::controller {
namespace {

db::WorkerTexts worker_texts(const QString& first_name, const QString& last_name, const QString& position,
                             const QString& department) {
    return {first_name.toStdString(), last_name.toStdString(), position.toStdString(), department.toStdString()};
}

std::string name_position_department(const db::WorkerTexts& w) {
    return w.first_name + " " + w.last_name + " with Position: " + w.position + " and Department: " + w.department;
}

db::ListedWorker listed_worker(qint64 id, const QString& first_name, const QString& last_name,
                               const QString& position, const QString& department, db::ListsRead read) {
    return {id, worker_texts(first_name, last_name, position, department), read};
}

bool same_worker(const UiWorkerRow& row, const db::WorkerTexts& w) {
    return row.first_name == w.first_name && row.last_name == w.last_name && row.position == w.position &&
           row.department == w.department;
}

// The worker's tag numbers as the list shows them; none when it does not list him.
std::optional<std::vector<std::string>> listed_tags(const UiWorkers& ui, qint64 id) {
    const auto& rows = ui.get_all_workers().rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const UiWorkerRow& r) { return r.id == id; });
    if (row == rows.end()) return std::nullopt;
    std::vector<std::string> tags;
    for (std::size_t start = 0; start < row->tags.size();) {
        const std::size_t end = std::min(row->tags.find('\n', start), row->tags.size());
        tags.push_back(row->tags.substr(start, end - start));
        start = end + 1;
    }
    return tags;
}

// What a worker's delete goes by: the user's row choices, the read of the workers list and the
// worker's tags as that list showed them.
struct DeleteBasis {
    RowChoices choices;
    db::ListsRead read = 0;
    std::optional<std::vector<std::string>> tags;
};

// What is shown now: the basis of a delete at the user's click.
DeleteBasis shown_basis(const UiWorkers* ui, const AppWindow* window, qint64 id) {
    if (!ui) return {row_choices(window), 0, std::nullopt};
    return {row_choices(window), static_cast<db::ListsRead>(ui->get_shown_workers_read()), listed_tags(*ui, id)};
}

// A worker's delete starts with the count of his events, at the user's click: what the delete that
// follows its answer goes by, as at each worker's click, by id.
using CountedWorkers = std::map<qint64, DeleteBasis>;

// What the click that counted the worker saw, taken once; what is shown now for a worker not counted.
DeleteBasis delete_basis(CountedWorkers& counted, qint64 id, const UiWorkers* ui, const AppWindow* window) {
    auto node = counted.extract(id);
    return node ? std::move(node.mapped()) : shown_basis(ui, window, id);
}

// An edit sent whose answer has not come yet: the worker's texts it was made on and those it gives him.
struct SentEdit {
    int number = 0;
    qint64 worker_id = 0;
    db::WorkerTexts base;
    db::WorkerTexts texts;
};
// Oldest first; those the database has answered are let go.
using SentEdits = std::vector<SentEdit>;

void let_answered_go(SentEdits& sent, const UiWorkers& ui) {
    std::erase_if(sent, [&](const SentEdit& edit) { return edit.number <= ui.get_worker_edits_answered(); });
}

// The texts the last of the user's own edits of the worker on their way gives him, while the list
// shows him as one of those edits found or left him. None when it shows another program's change,
// read before they reached the database, which they will meet: the worker is as the list shows him.
std::optional<db::WorkerTexts> edited_on_its_way(const SentEdits& sent, const UiWorkers& ui, qint64 id) {
    const auto& rows = ui.get_all_workers().rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const UiWorkerRow& r) { return r.id == id; });
    std::optional<db::WorkerTexts> texts;
    bool listed_as_own = row == rows.end();
    for (const SentEdit& edit : sent) {
        if (edit.worker_id != id) continue;
        texts = edit.texts;
        listed_as_own = listed_as_own || same_worker(*row, edit.base) || same_worker(*row, edit.texts);
    }
    return listed_as_own ? texts : std::nullopt;
}

}  // namespace

void register_worker_handlers(const HandlerContext& context) {
    if (!context.window) return;
    UiWorkers& workers = context.window->global<UiWorkers>();
    const db::DbSender& db = context.db;
    // Handlers reach the global through a weak handle and do nothing once it is gone.
    const QPointer<UiWorkers> ui(&workers);
    const QPointer<AppWindow> window = context.window;
    const auto counted = std::make_shared<CountedWorkers>();
    const auto sent_edits = std::make_shared<SentEdits>();

    workers.on_add_worker([db, ui](const QString& first, const QString& last, const QString& position,
                                   const QString& department) {
        if (!ui) return;
        db::WorkerTexts worker = worker_texts(first, last, position, department);
        log::info("Adding worker: " + name_position_department(worker));
        const int number = ui->get_worker_adds_sent() + 1;
        ui->set_worker_adds_sent(number);
        send_or_log("AddWorker", db, db::DbCommand{db::cmd::AddWorker{std::move(worker), number}});
    });

    workers.on_worker_exists([ui](const QString& first, const QString& last, const QString& position,
                                  const QString& department) {
        if (!ui) return false;
        const db::WorkerTexts worker = worker_texts(first, last, position, department);
        const auto& rows = ui->get_all_workers().rows();
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const UiWorkerRow& row) { return same_worker(row, worker); });
        if (listed) log::warn("Pracownik już istnieje: " + name_position_department(worker));
        return listed;
    });

    workers.on_edit_worker([db, ui, window, sent_edits](qint64 id, const QString& first, const QString& last,
                                                        const QString& position, const QString& department,
                                                        const QString& new_first, const QString& new_last,
                                                        const QString& new_position, const QString& new_department,
                                                        qint64 read) {
        if (!ui) return;
        db::ListedWorker current =
            listed_worker(id, first, last, position, department, static_cast<db::ListsRead>(read));
        db::WorkerTexts updated = worker_texts(new_first, new_last, new_position, new_department);
        log::info("Editing worker " + current.texts.first_name + " " + current.texts.last_name + " -> " +
                  name_position_department(updated));
        const int number = ui->get_worker_edits_sent() + 1;
        ui->set_worker_edits_sent(number);
        let_answered_go(*sent_edits, *ui);
        SentEdit sent{number, id, current.texts, updated};
        if (send_or_log("EditWorker", db,
                        db::DbCommand{db::cmd::EditWorker{std::move(current), std::move(updated), row_choices(window),
                                                          number}}))
            sent_edits->push_back(std::move(sent));
    });

    workers.on_worker_edit_on_its_way([ui, sent_edits](qint64 id) {
        if (!ui) return QStringList{};
        let_answered_go(*sent_edits, *ui);
        const auto w = edited_on_its_way(*sent_edits, *ui, id);
        if (!w) return QStringList{};
        return QStringList{to_qstring(w->first_name), to_qstring(w->last_name), to_qstring(w->position),
                           to_qstring(w->department)};
    });

    workers.on_delete_worker([db, ui, window, counted](qint64 id, const QString& first, const QString& last,
                                                       const QString& position, const QString& department) {
        DeleteBasis basis = delete_basis(*counted, id, ui, window);
        db::ListedWorker worker = listed_worker(id, first, last, position, department, basis.read);
        log::info("Deleting worker: " + name_position_department(worker.texts));
        send_or_log("DeleteWorker", db,
                    db::DbCommand{db::cmd::DeleteWorker{std::move(worker), basis.choices, std::move(basis.tags)}});
    });

    workers.on_count_worker_events([db, ui, window, counted](qint64 id, const QString& first, const QString& last,
                                                             const QString& position, const QString& department) {
        const DeleteBasis& basis = (*counted)[id] = shown_basis(ui, window, id);
        send_or_log("CountWorkerEvents", db,
                    db::DbCommand{db::cmd::CountWorkerEvents{
                        listed_worker(id, first, last, position, department, basis.read)}});
    });

    workers.on_delete_worker_dropped([](const QString& first, const QString& last) {
        log::info("Pominięto usunięcie pracownika " + first.toStdString() + " " + last.toStdString() +
                  ": widok opuszczono przed policzeniem jego zdarzeń");
    });

    workers.on_filter_workers([ui](const QString& filter) {
        if (!ui) return;
        show_workers(*ui, ui->get_all_workers().rows(), filter.toStdString());
    });

    workers.on_sort_workers([ui](int column, bool ascending) {
        if (!ui) return;
        std::vector<UiWorkerRow> rows = ui->get_all_workers().rows();
        sort_rows(rows, column, ascending);
        ui->workers_order().add({column, ascending});
        show_workers(*ui, std::move(rows), ui->get_workers_filter().toStdString());
    });

    workers.on_workers_table_resized([ui](float window_width) {
        if (!ui) return;
        const WorkerColumnWidths widths = worker_column_widths(window_width);
        ui->set_workers_col_width_a(widths.name);
        ui->set_workers_col_width_b(widths.position);
        ui->set_workers_col_width_c(widths.department);
    });

    workers.on_check_worker_form([](const QString& text) {
        return to_qstring(keep_name_characters(text.toStdString()));
    });
}

}  // namespace quorv::controller
