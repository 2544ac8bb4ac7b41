#include "controller/tag_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/read_state_global.h"
#include "contract/row_choices.h"
#include "contract/tags_global.h"
#include "controller/double_press.h"
#include "controller/handler_context.h"
#include "controller/worker_id.h"
#include "records/tag_number.h"
#include "ui_update/shown_rows.h"

#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace quorv::controller {
namespace {

void add_tag(const db::DbSender& db, const std::string& tag, qint64 worker_id, const std::string& worker,
             RowChoices choices, db::ListsRead read) {
    std::optional<std::string> number = valid_tag_number(tag);
    if (!number) {
        log::info("Skipping invalid token: " + tag);
        return;
    }
    log::info("Adding token: " + *number + " assigned to " + worker);
    send_or_log("AddTag", db,
                db::DbCommand{db::cmd::AddTag{std::move(*number), worker_id_of(worker_id), worker, choices, read}});
}

// Gives the tag to the worker, or takes it from its worker when there is none; only while the tag
// has the worker it was listed with.
void assign_tag(const db::DbSender& db, const std::string& tag, std::optional<std::int64_t> worker_id,
                std::optional<std::string> worker, std::string_view command_name, RowChoices choices,
                std::optional<db::ListedOwner> listed) {
    const bool assign = worker.has_value();
    send_or_log(command_name, db,
                db::DbCommand{db::cmd::AssignTag{assign, worker_id, std::move(worker), tag, choices, listed}});
}

// The tag's worker as the list shows it; none when it does not list the tag.
std::optional<db::ListedOwner> listed_owner(const UiTags* ui, const std::string& tag) {
    if (!ui) return std::nullopt;
    const auto& rows = ui->get_all_tags().rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const UiTagRow& r) { return r.tag == tag; });
    if (row == rows.end()) return std::nullopt;
    return db::ListedOwner{worker_id_of(row->worker_id), static_cast<db::ListsRead>(ui->get_shown_tags_read())};
}

// A tag's delete starts with its check, at the user's click: the delete its question asks for goes
// by the worker the list showed then, by tag number.
using CheckedTags = std::map<std::string, std::optional<db::ListedOwner>>;

}  // namespace

void register_tag_handlers(const HandlerContext& context) {
    if (!context.window) return;
    UiTags& tags = context.window->global<UiTags>();
    const db::DbSender& db = context.db;
    // Handlers reach the global and the window through weak handles and do nothing once they are gone.
    const QPointer<UiTags> ui(&tags);
    const QPointer<AppWindow> window = context.window;
    const auto checked = std::make_shared<CheckedTags>();

    // The worker is chosen from the lists shown now.
    tags.on_new_tag_action([db, ui, window](const QString& tag, qint64 worker_id, const QString& worker) {
        const auto read = ui ? static_cast<db::ListsRead>(ui->get_shown_tags_read()) : db::ListsRead{0};
        add_tag(db, tag.toStdString(), worker_id, worker.toStdString(), row_choices(window), read);
    });

    // The assign popup opens only on a free tag, as the list of `read` showed it.
    tags.on_assign_tag([db, window](const QString& tag, qint64 worker_id, const QString& worker, qint64 read) {
        log::info("Assigning token: " + tag.toStdString() + " to " + worker.toStdString());
        assign_tag(db, tag.toStdString(), worker_id_of(worker_id), worker.toStdString(), "AssignTag",
                   row_choices(window), db::ListedOwner{std::nullopt, static_cast<db::ListsRead>(read)});
    });

    // The list shows the tag's worker until the answer comes: the second press of a double press is
    // part of the first and sends nothing.
    const auto unassigns = std::make_shared<RowPresses>();
    tags.on_unassign_tag([db, ui, window, unassigns](const QString& tag) {
        const std::string token = tag.toStdString();
        if (!unassigns->acts(token, press_now(window), double_click_interval())) {
            log::info("Pominięto drugie naciśnięcie „Usuń przypisanie” znacznika " + token);
            return;
        }
        log::info("Unassigning token: " + token);
        assign_tag(db, token, std::nullopt, std::nullopt, "UnassignTag", row_choices(window), listed_owner(ui, token));
    });

    tags.on_check_and_delete_tag([db, ui, window, checked](const QString& tag) {
        log::info("Sprawdzanie możliwości usunięcia znacznika: " + tag.toStdString());
        std::string token = tag.toStdString();
        const std::optional<db::ListedOwner> listed = listed_owner(ui, token);
        (*checked)[token] = listed;
        send_or_log("CheckAndDeleteTag", db,
                    db::DbCommand{db::cmd::CheckAndDeleteTag{std::move(token), row_choices(window), listed}});
    });

    tags.on_delete_tag([db, ui, window, checked](const QString& tag) {
        log::info("Deleting token: " + tag.toStdString());
        std::string token = tag.toStdString();
        auto node = checked->extract(token);
        std::optional<db::ListedOwner> listed = node ? node.mapped() : listed_owner(ui, token);
        send_or_log("DeleteTag", db,
                    db::DbCommand{db::cmd::DeleteTag{std::move(token), row_choices(window), std::move(listed)}});
    });

    tags.on_filter_tags([ui](const QString& filter) {
        if (!ui) return;
        show_tags(*ui, ui->get_all_tags().rows(), filter.toStdString());
    });

    tags.on_sort_tags([ui](int column, bool ascending) {
        if (!ui) return;
        std::vector<UiTagRow> rows = ui->get_all_tags().rows();
        sort_rows(rows, column, ascending);
        ui->tags_order().add({column, ascending});
        show_tags(*ui, std::move(rows), ui->get_tags_filter().toStdString());
    });

    context.window->global<UiReadState>().on_new_tag_done([window] {
        if (window) window->invoke_start_refresh_timer();
    });
}

}  // namespace quorv::controller
