#pragma once

#include "contract/calendar_date.h"
#include "contract/change_watch.h"
#include "contract/contract_macros.h"
#include "contract/row_records.h"
#include "records/records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorv {

// The recorder event the last removed correction brought back, and that correction, by row ids.
struct BroughtBackEvent {
    std::string event_id;
    std::string removed_id;
};

// The events view, the add and edit event popups, and the filter the events and reports
// views share: date range, recorder type, chosen workers.
class UiEvents : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiEvents)
    QUORV_PROPERTY(int, add_event_day, 1)
    QUORV_PROPERTY(int, add_event_device_index, 1)
    QUORV_PROPERTY(int, add_event_type_index, 0)
    QUORV_PROPERTY(QString, add_event_hour, QStringLiteral("00"))
    QUORV_PROPERTY(QString, add_event_minute, QStringLiteral("00"))
    QUORV_PROPERTY(int, add_event_month_index, 0)
    QUORV_PROPERTY(QString, add_event_worker, {})
    QUORV_PROPERTY(int, add_event_worker_id, -1)
    QUORV_PROPERTY(QString, add_event_tag, {})
    QUORV_PROPERTY(int, add_event_year_index, 0)
    QUORV_PROPERTY(QString, add_event_tags_text, {})
    QUORV_PROPERTY(bool, add_event_worker_has_tags, false)
    QUORV_PROPERTY(int, current_day, 0)
    QUORV_PROPERTY(int, current_month, 0)
    QUORV_PROPERTY(int, current_year, 0)
    QUORV_PROPERTY(QString, iso_datetime_buffer, {})
    // The recorder type both views show. Written from outside (the user's pick, the saved type at
    // start-up), it wins over the answers of the recorder-type checks still out: they were asked
    // before it.
    Q_PROPERTY(int device_type_filter READ get_device_type_filter WRITE set_device_type_filter NOTIFY
                   device_type_filter_changed)
    QUORV_PROPERTY(quorv::Date, end_date, (Date{1, 1, 2024}))
    QUORV_PROPERTY(int, event_filter_index, 0)
    QUORV_PROPERTY(QStringList, worker_names, {})
    QUORV_PROPERTY(int, add_event_open_tick, 0)
    QUORV_PROPERTY(int, edit_event_open_tick, 0)
    QUORV_ROWS(UiEventRow, events)
    QUORV_ROW_ORDER(events_order)
    QUORV_PROPERTY(int, edit_event_day, 0)
    QUORV_PROPERTY(int, edit_event_device_index, 0)
    QUORV_PROPERTY(QString, edit_event_hour, {})
    QUORV_PROPERTY(QString, edit_event_minute, {})
    QUORV_PROPERTY(int, edit_event_month_index, 0)
    QUORV_PROPERTY(int, edit_event_type_index, 0)
    QUORV_PROPERTY(int, edit_event_year_index, 0)
    QUORV_CHOSEN_INDEX(selected_event_index, 0)
    QUORV_PROPERTY(QString, selected_workers_text, {})
    QUORV_PROPERTY(QList<int>, selected_workers, {})
    QUORV_PROPERTY(int, selected_workers_count, 1)
    QUORV_PROPERTY(float, events_col_width_a, 200)
    QUORV_PROPERTY(quorv::Date, start_date, (Date{1, 1, 2024}))
    QUORV_PROPERTY(QStringList, add_event_tag_choices, {})
    QUORV_PROPERTY(float, events_col_width_b, 300)
    // The database worker's read of the lists that the events list was made from (a whole number).
    QUORV_PROPERTY(double, shown_events_read, 0)

    // The add and edit forms name their worker by id (-1 for none); the name shown is logged. Their
    // `read`: that of the events list their popup was opened from.
    QUORV_CALLBACK(void, add_event, (qint64 worker_id, const QString& worker, const QString& tag,
                                     const QString& type_code, const QString& datetime, qint64 read),
                   (worker_id, worker, tag, type_code, datetime, read))
    QUORV_CALLBACK(void, delete_event, (const QString& worker, const QString& tag, const QString& id,
                                        const QString& type_text), (worker, tag, id, type_text))
    QUORV_CALLBACK(void, edit_event, (qint64 worker_id, const QString& tag, const QString& id,
                                      const QString& type_text, const QString& source_text,
                                      const QString& datetime, const QString& type_code, qint64 read),
                   (worker_id, tag, id, type_text, source_text, datetime, type_code, read))
    QUORV_CALLBACK(void, open_add_event, (), ())
    QUORV_CALLBACK(void, open_edit_event, (), ())
    QUORV_CALLBACK(void, events_table_resized, (float width), (width))
    QUORV_CALLBACK(void, range_all, (), ())
    QUORV_CALLBACK(void, range_current_month, (), ())
    QUORV_CALLBACK(void, range_previous_month, (), ())
    QUORV_CALLBACK(void, sort_events, (int column, bool ascending), (column, ascending))
    QUORV_CALLBACK(QString, shorten_label, (const QString& text), (text))
    QUORV_CALLBACK(void, reload_events, (), ())
    QUORV_CALLBACK(void, add_event_worker_changed, (qint64 worker_id, const QString& worker), (worker_id, worker))
    // Whether a stored event other than the one edited (its id text, "" when adding) has this tag,
    // marker and time.
    QUORV_CALLBACK(bool, event_exists, (const QString& tag, const QString& type_code, const QString& datetime,
                                        const QString& edited_id), (tag, type_code, datetime, edited_id))

public:
    ~UiEvents() override;

    // "YYYY-MM-DDTHH:MM:SSZ" from the form's year index (from 2020), month index (from 0),
    // day, hour, minute and second, the day kept within the month; also left in iso_datetime_buffer.
    Q_INVOKABLE QString iso_datetime_text(int year_index, int month_index, int day, int hour, int minute,
                                          int second);

    int get_device_type_filter() const { return device_type_filter_; }
    void set_device_type_filter(const int& type);
    Q_SIGNAL void device_type_filter_changed();
    // The recorder-type checks asked for are numbered: only the answer to the last one is shown, and
    // not when a type was written since it was asked for.
    std::uint64_t ask_device_type_check() { return ++device_type_checks_asked_; }
    // Shows the type found by check `check`; true when it is shown.
    bool show_checked_device_type(int type, std::uint64_t check);

    // Every event of the last snapshot, also those the filter hides (not seen by QML).
    const std::vector<Event>& known_events() const { return *known_events_; }
    void set_known_events(std::shared_ptr<const std::vector<Event>> events) { known_events_ = std::move(events); }

    // The recorder event the last removed correction brought back (not seen by QML).
    const std::optional<BroughtBackEvent>& brought_back() const { return brought_back_; }
    void set_brought_back(BroughtBackEvent event) { brought_back_ = std::move(event); }

private:
    explicit UiEvents(SharedGlobals& globals);
    // Starts the change handlers with the values present now.
    void init();

    void store_device_type(int type);

    SharedGlobals& globals_;
    int device_type_filter_ = 512;
    std::uint64_t device_type_checks_asked_ = 0;
    std::shared_ptr<const std::vector<Event>> known_events_ = std::make_shared<const std::vector<Event>>();
    std::optional<BroughtBackEvent> brought_back_;
    std::unique_ptr<ChangeWatch<Date>> start_date_watch_;
    std::unique_ptr<ChangeWatch<Date>> end_date_watch_;
    std::unique_ptr<ChangeWatch<int>> device_type_watch_;
    std::unique_ptr<ChangeWatch<QStringList>> worker_names_watch_;
};

}  // namespace quorv
