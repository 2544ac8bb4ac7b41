/*
 * Connects the filter values to what follows from them: a changed date or recorder type asks the
 * reports global to save the filters, and worker names arriving for the first time make it restore
 * the saved selection. Each property signal only touches its watch, and the reactions are given to
 * the watches in init(), so nothing is saved or restored before that call. The recorder type also
 * carries a counter that sorts out late check answers.
 */
#include "contract/events_global.h"

#include "contract/shared_globals.h"

#include <algorithm>
#include <chrono>

namespace quorv {

namespace {

// Pads but never cuts: 7 gives "07", 123 stays "123".
QString two_digits(int value) { return QString::number(value).rightJustified(2, '0'); }

// The day within the month's days (the month index from 0); any day of a month out of range.
int day_in_month(int year, int month_index, int day) {
    if (month_index < 0 || month_index > 11) return day;
    namespace chr = std::chrono;
    // The calendar knows leap years: for 2023 and month index 1 the last day is 28, so day 31
    // becomes 28 and day 0 becomes 1.
    const chr::year_month_day last{chr::year(year) / chr::month(static_cast<unsigned>(month_index + 1)) / chr::last};
    return std::clamp(day, 1, static_cast<int>(static_cast<unsigned>(last.day())));
}

}  // namespace

UiEvents::UiEvents(SharedGlobals& globals) : globals_(globals) {}

UiEvents::~UiEvents() = default;

void UiEvents::init() {
    const auto save_filters = [this] { globals_.get<UiReports>().invoke_save_filters(); };
    start_date_watch_ = std::make_unique<ChangeWatch<Date>>(this, [this] { return start_date_; }, save_filters);
    end_date_watch_ = std::make_unique<ChangeWatch<Date>>(this, [this] { return end_date_; }, save_filters);
    device_type_watch_ = std::make_unique<ChangeWatch<int>>(this, [this] { return device_type_filter_; }, save_filters);
    // The saved worker choice can be restored only once the snapshot has named the workers.
    worker_names_watch_ = std::make_unique<ChangeWatch<QStringList>>(this, [this] { return worker_names_; }, [this] {
        auto& reports = globals_.get<UiReports>();
        // An empty list leaves the flag unset, so a later list with names can still start the
        // restore.
        if (reports.get_saved_selection_applied() || worker_names_.isEmpty()) return;
        // Set before the call, so names that change during the restore do not start it again.
        reports.set_saved_selection_applied(true);
        reports.invoke_restore_report_selection();
    });
    connect(this, &UiEvents::start_date_changed, this, [this] { start_date_watch_->touch(); });
    connect(this, &UiEvents::end_date_changed, this, [this] { end_date_watch_->touch(); });
    connect(this, &UiEvents::device_type_filter_changed, this, [this] { device_type_watch_->touch(); });
    connect(this, &UiEvents::worker_names_changed, this, [this] { worker_names_watch_->touch(); });
}

// A written type stands over the answers of every check asked for before it.
void UiEvents::set_device_type_filter(const int& type) {
    // Raising the counter without handing the number out makes earlier checks stale: with check 4
    // out it becomes 5, and the answer to 4 is refused. This holds even when the written type
    // equals the present one.
    ++device_type_checks_asked_;
    store_device_type(type);
}

bool UiEvents::show_checked_device_type(int type, std::uint64_t check) {
    if (check != device_type_checks_asked_) return false;
    // An equal type sends no signal, yet the caller still gets true: the answer was the latest
    // one.
    store_device_type(type);
    return true;
}

void UiEvents::store_device_type(int type) {
    if (device_type_filter_ == type) return;
    device_type_filter_ = type;
    emit device_type_filter_changed();
}

QString UiEvents::iso_datetime_text(int year_index, int month_index, int day, int hour, int minute, int second) {
    // Indexes (4, 1) with day 31 and time 7:05:00 give "2024-02-29T07:05:00Z".
    const int year = 2020 + year_index;
    set_iso_datetime_buffer(QString::number(year) + '-' + two_digits(month_index + 1) + '-' +
                            two_digits(day_in_month(year, month_index, day)) + 'T' + two_digits(hour) + ':' + two_digits(minute) + ':' +
                            two_digits(second) + 'Z');
    return iso_datetime_buffer_;
}

}  // namespace quorv
