/*
 * Connects the add and edit event forms and the delete button to the database worker. Opening a
 * form copies the selected row into the form members of UiEvents and then raises that form's open
 * tick. Choosing a worker empties the tag choices and asks the database for his tags. The
 * duplicate check is answered at once from the events and tags the window already holds, while
 * add, edit and delete each send a command and do not wait for its result. Edits saved unchanged
 * and second presses of a double delete are stopped here and send nothing.
 */
#include "controller/event_dialog_handlers.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/events_global.h"
#include "contract/qt_text.h"
#include "contract/row_choices.h"
#include "contract/tags_global.h"
#include "controller/double_press.h"
#include "controller/event_form.h"
#include "controller/event_key.h"
#include "controller/handler_context.h"
#include "controller/worker_id.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace quorv::controller {
namespace {

// The type of every event made or changed by hand.
constexpr const char* kHandMadeType = "RFID";

std::string text(const QString& value) { return value.toStdString(); }

// The tag number the database finds the event's card by.
std::string token_of(const QString& tag) { return (tag.isEmpty() || tag == "--") ? std::string() : text(tag); }

// The key a hand-made event is stored under: with the card when its tag names a stored one.
EventKey hand_made_key(const UiTags& tags, const QString& tag, const QString& marker, const QString& occurred_at) {
    // A tag that no stored card bears gives a key without a card, the same as an empty tag or "--"
    // does. The key then rests on the time, the type and the marker alone.
    std::string token = token_of(tag);
    const auto& cards = tags.get_all_tags().rows();
    const bool stored =
        !token.empty() && std::any_of(cards.begin(), cards.end(), [&](const UiTagRow& card) { return card.tag == token; });
    return {stored ? std::optional(std::move(token)) : std::nullopt, text(occurred_at), kHandMadeType, text(marker)};
}

// Gives null when no known event has the id. The pointer leads into the list of known events, so
// use it at once and do not keep it.
const Event* known_event(const UiEvents& events, std::int64_t id) {
    const auto& known = events.known_events();
    const auto found = std::find_if(known.begin(), known.end(), [&](const Event& event) { return event.id == id; });
    return found == known.end() ? nullptr : &*found;
}

// Whether the edit form of event `id` was saved as it showed the event: nothing to store, nothing
// to collide with.
bool saved_unchanged(const UiEvents& events, std::int64_t id, const QString& occurred_at, const QString& marker) {
    // An event the window does not know counts as changed, so its edit is sent and not silently
    // dropped.
    const Event* edited = known_event(events, id);
    return edited && edit_form_unchanged(edited->dateTime, edited->eventMarker, text(occurred_at), text(marker));
}

// Returns a copy of the row, so the form can be filled from it whatever the setters set off. An
// index that is negative or past the last shown row gives nothing.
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

// The order matters: tags of an earlier worker are cleared first, the worker is set before his
// tags are asked for, and the tick comes last.
void fill_add_form(UiEvents& events, const platform::Clock& now) {
    events.set_add_event_worker_has_tags(false);
    clear_tag_choices(events);
    if (const auto row = selected_row(events)) {
        // A row's texts may carry strike-through characters. They are taken out, since the form's
        // texts go on to the database and into the duplicate check, where tags are compared
        // exactly.
        const QString worker = to_qstring(without_strokes(row->worker));
        events.set_add_event_worker(worker);
        events.set_add_event_worker_id(static_cast<int>(row->worker_id));
        // Runs the worker-changed handler installed below, as if the user had picked the worker,
        // which sends the request for his tags.
        events.invoke_add_event_worker_changed(row->worker_id, worker);
        const std::string tag = without_strokes(row->tag);
        // "--" is how a row shows that it has no tag; the form shows that as an empty text.
        events.set_add_event_tag(tag == "--" ? QString() : to_qstring(tag));
        // When the row's time cannot be read, the time members keep what they held before.
        if (const auto time = form_time_of(row->occurred_at)) set_add_time(events, *time);
        const AddFormKind kind = add_form_kind(row->marker);
        events.set_add_event_device_index(kind.device_index);
        events.set_add_event_type_index(kind.type_index);
    } else {
        // Without a selected row the form starts at the present local time, with no worker (-1)
        // and no tag. Device 1 with type 0 is the choice a "Break" row would give.
        const platform::LocalDateTime local = platform::local_date_time(now());
        set_add_time(events, form_time(static_cast<int>(local.date.year()),
                                       static_cast<int>(static_cast<unsigned>(local.date.month())),
                                       static_cast<int>(static_cast<unsigned>(local.date.day())), local.hour,
                                       local.minute));
        events.set_add_event_worker({});
        events.set_add_event_worker_id(-1);
        events.set_add_event_tag({});
        events.set_add_event_device_index(1);
        events.set_add_event_type_index(0);
    }
    // Raised after all members are set, so whoever reacts to the change finds the form filled. It
    // counts up because setting the same value again would show no new opening.
    events.set_add_event_open_tick(events.get_add_event_open_tick() + 1);
}

// Without a selected row the members keep their earlier values, yet the tick is still raised.
void fill_edit_form(UiEvents& events) {
    if (const auto row = selected_row(events)) {
        if (const auto time = form_time_of(row->occurred_at)) set_edit_time(events, *time);
        events.set_edit_event_type_index(edit_form_type_index(row->marker));
        // Only "NA" gives device 0 here. The add form differs: add_form_kind gives device 0 for
        // every marker outside its four.
        events.set_edit_event_device_index(row->marker == "NA" ? 0 : 1);
    }
    events.set_edit_event_open_tick(events.get_edit_event_open_tick() + 1);
}

}  // namespace

// Does nothing without a window. The handlers keep copies of the clock, the sender and the weak
// handles, so they do not depend on `context` living on after this call.
void register_event_dialog_handlers(const HandlerContext& context) {
    if (!context.window) return;
    const platform::Clock now = context.now;
    UiEvents& events = context.window->global<UiEvents>();
    const db::DbSender& db = context.db;
    // Handlers reach the globals through weak handles and do nothing once they are gone.
    const QPointer<UiEvents> ui(&events);
    const QPointer<UiTags> tags(&context.window->global<UiTags>());
    const QPointer<AppWindow> window = context.window;

    events.on_open_add_event([ui, now] {
        if (ui) fill_add_form(*ui, now);
    });
    events.on_open_edit_event([ui] {
        if (ui) fill_edit_form(*ui);
    });

    // The form's worker is the one asked about last; the answers for others are dropped.
    events.on_add_event_worker_changed([ui, db](qint64 worker_id, const QString& worker) {
        log::info("Worker changed to: " + text(worker));
        if (!ui) return;
        ui->set_add_event_worker(worker);
        ui->set_add_event_worker_id(static_cast<int>(worker_id));
        // Emptied before the request goes out, so the former worker's tags cannot be picked for
        // the new one while the answer is awaited.
        clear_tag_choices(*ui);
        send_or_log("GetTagsForWorker", db, db::DbCommand{db::cmd::GetTagsForWorker{worker_id}});
    });

    // Checked against every event the window knows, not only the rows the filter shows.
    events.on_event_exists([ui, tags](const QString& tag, const QString& marker, const QString& occurred_at,
                                      const QString& edited_id) {
        if (!ui || !tags) return false;
        // A text that is not a whole number, such as an empty one, gives -1.
        const long long id = event_id_of(text(edited_id));
        // Must come before the key check: a form saved as it was opened collides with nothing, and
        // on_edit_event will then leave the event alone.
        if (saved_unchanged(*ui, id, occurred_at, marker)) return false;
        const bool taken = key_taken(ui->known_events(), hand_made_key(*tags, tag, marker, occurred_at), id);
        if (taken) log::warn("Zdarzenie już istnieje: \"" + text(tag) + "\" " + text(marker) + " at " + text(occurred_at));
        return taken;
    });

    events.on_add_event([db](qint64 worker_id, const QString& worker, const QString& tag, const QString& marker,
                             const QString& occurred_at, qint64 read) {
        // The type is fixed to the hand-made one, and token_of turns a shown "--" into an empty
        // tag number. `read` is passed on as the form gave it.
        send_or_log("AddEvent", db,
                    db::DbCommand{db::cmd::AddEvent{text(marker), worker_id_of(worker_id), text(worker),
                                                    token_of(tag), kHandMadeType, text(occurred_at),
                                                    static_cast<db::ListsRead>(read)}});
        log::info("Add event triggered");
    });

    // A hand-made change is an RFID event whatever type text the row shows. An event saved as the
    // form showed it is left alone: stored again it would be replaced by a copy of itself.
    events.on_edit_event([ui, db, window](qint64 worker_id, const QString& tag, const QString& id, const QString&,
                                          const QString&, const QString& occurred_at, const QString& marker,
                                          qint64 read) {
        log::info("Edit event triggered");
        const long long edited_id = event_id_of(text(id));
        // Repeats the test of the duplicate check, because that one only answers the form and
        // stops no command.
        if (ui && saved_unchanged(*ui, edited_id, occurred_at, marker)) {
            log::info("Event " + text(id) + " unchanged");
            return;
        }
        send_or_log("EditEvent", db,
                    db::DbCommand{db::cmd::EditEvent{edited_id, worker_id_of(worker_id), text(tag), kHandMadeType,
                                                     text(occurred_at), text(marker), row_choices(window),
                                                     static_cast<db::ListsRead>(read)}});
    });

    // Held by a shared pointer because the handler must change it from call to call, and copies of
    // the handler must remember the same last press.
    const auto presses = std::make_shared<DeletePresses>();
    events.on_delete_event([db, window, ui, presses](const QString&, const QString&, const QString& id, const QString&) {
        if (!ui) return;
        // acts also records a press it lets through, so call it exactly once for each press,
        // before the command is sent.
        if (!presses->acts(text(id), press_now(window), double_click_interval(), ui->brought_back())) {
            log::info("Pominięto drugie naciśnięcie „Usuń” na zdarzeniu " + text(id) +
                      ", przywróconym przez pierwsze naciśnięcie");
            return;
        }
        log::info("Delete event triggered");
        // The read is taken from the shown events at the moment of the press; the delete callback
        // has no `read` of its own, unlike add and edit.
        send_or_log("DeleteEvent", db,
                    db::DbCommand{db::cmd::DeleteEvent{event_id_of(text(id)), row_choices(window),
                                                       static_cast<db::ListsRead>(ui->get_shown_events_read())}});
    });
}

}  // namespace quorv::controller
