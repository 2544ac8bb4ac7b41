#include "controller/event_dialog_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/events_global.h"
#include "contract/qt_text.h"
#include "controller/event_form.h"
#include "controller/handler_context.h"

#include <QPointer>

#include <optional>
#include <string>
#include <utility>

namespace quorv::controller {
namespace {

std::string text(const QString& value) { return value.toStdString(); }

std::optional<UiEventRow> selected_row(const UiEvents& events) {
    const int index = events.get_selected_event_index();
    const auto& rows = events.get_events();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return std::nullopt;
    return rows.at(static_cast<std::size_t>(index));
}

void set_add_time(UiEvents& events, const EventFormTime& time) {
    events.set_add_event_year_index(time.year_index);
    events.set_add_event_month_index(time.month_index);
    events.set_add_event_day(time.day);
    events.set_add_event_hour(to_qstring(time.hour));
    events.set_add_event_minute(to_qstring(time.minute));
}

void set_edit_time(UiEvents& events, const EventFormTime& time) {
    events.set_edit_event_day(time.day);
    events.set_edit_event_month_index(time.month_index);
    events.set_edit_event_year_index(time.year_index);
    events.set_edit_event_hour(to_qstring(time.hour));
    events.set_edit_event_minute(to_qstring(time.minute));
}

// The tag box holds nothing until the tags of the worker now shown arrive.
void clear_tag_choices(UiEvents& events) {
    events.set_add_event_tag_choices({});
    events.set_add_event_tags_text({});
}

void fill_add_form(UiEvents& events, const platform::Clock& now) {
    events.set_add_event_worker_has_tags(false);
    clear_tag_choices(events);
    if (const auto row = selected_row(events)) {
        const QString worker = to_qstring(without_strokes(row->worker));
        events.set_add_event_worker(worker);
        events.invoke_add_event_worker_changed(worker);
        const std::string tag = without_strokes(row->tag);
        events.set_add_event_tag(tag == "--" ? QString() : to_qstring(tag));
        if (const auto time = form_time_of(row->occurred_at)) set_add_time(events, *time);
        const AddFormKind kind = add_form_kind(row->marker);
        events.set_add_event_device_index(kind.device_index);
        events.set_add_event_type_index(kind.type_index);
    } else {
        const platform::LocalDateTime local = platform::local_date_time(now());
        set_add_time(events, form_time(static_cast<int>(local.date.year()),
                                       static_cast<int>(static_cast<unsigned>(local.date.month())),
                                       static_cast<int>(static_cast<unsigned>(local.date.day())), local.hour,
                                       local.minute));
        events.set_add_event_worker({});
        events.set_add_event_tag({});
        events.set_add_event_device_index(1);
        events.set_add_event_type_index(0);
    }
    events.set_add_event_open_tick(events.get_add_event_open_tick() + 1);
}

void fill_edit_form(UiEvents& events) {
    if (const auto row = selected_row(events)) {
        if (const auto time = form_time_of(row->occurred_at)) set_edit_time(events, *time);
        events.set_edit_event_type_index(edit_form_type_index(row->marker));
        events.set_edit_event_device_index(row->marker == "NA" ? 0 : 1);
    }
    events.set_edit_event_open_tick(events.get_edit_event_open_tick() + 1);
}

}  // namespace

void register_event_dialog_handlers(const HandlerContext& context) {
    if (!context.window) return;
    const platform::Clock now = context.now;
    UiEvents& events = context.window->global<UiEvents>();
    const db::DbSender& db = context.db;
    // Handlers reach the global through a weak handle and do nothing once it is gone.
    const QPointer<UiEvents> ui(&events);

    events.on_open_add_event([ui, now] {
        if (ui) fill_add_form(*ui, now);
    });
    events.on_open_edit_event([ui] {
        if (ui) fill_edit_form(*ui);
    });

    // The form's worker is the one asked about last; the answers for others are dropped.
    events.on_add_event_worker_changed([ui, db](const QString& worker) {
        log::info("Worker changed to: " + text(worker));
        if (!ui) return;
        ui->set_add_event_worker(worker);
        clear_tag_choices(*ui);
        send_or_log("GetTagsForWorker", db, db::DbCommand{db::cmd::GetTagsForWorker{text(worker)}});
    });

    events.on_add_event([db](const QString& worker, const QString& tag, const QString& marker,
                             const QString& occurred_at) {
        const std::string token = (tag.isEmpty() || tag == "--") ? std::string() : text(tag);
        send_or_log("AddEvent", db,
                    db::DbCommand{db::cmd::AddEvent{text(marker), text(worker), token, "RFID", text(occurred_at)}});
        log::info("Add event triggered");
    });

    // A hand-made change is an RFID event whatever type text the row shows.
    events.on_edit_event([db](const QString& worker, const QString& tag, const QString& id, const QString&,
                              const QString&, const QString& occurred_at, const QString& marker) {
        log::info("Edit event triggered");
        send_or_log("EditEvent", db,
                    db::DbCommand{db::cmd::EditEvent{event_id_of(text(id)), text(worker), text(tag), "RFID",
                                                     text(occurred_at), text(marker)}});
    });

    events.on_delete_event([db](const QString&, const QString&, const QString& id, const QString&) {
        log::info("Delete event triggered");
        send_or_log("DeleteEvent", db, db::DbCommand{db::cmd::DeleteEvent{event_id_of(text(id))}});
    });
}

}  // namespace quorv::controller
