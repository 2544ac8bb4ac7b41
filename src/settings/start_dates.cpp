/*
 * Works out calendar dates and sets the date range that the events view starts with. The range
 * functions reduce a day to its month, and month_range turns that into first and last days.
 * apply_start_dates chooses between the saved range and the previous month, using the day its
 * caller passes in.
 */
#include "settings/start_dates.h"

#include "contract/shared_globals.h"
#include "platform/local_time.h"

#include <cstdio>

namespace quorv {
namespace {

namespace chr = std::chrono;

Date to_date(chr::year_month_day ymd) {
    // Date takes day, month, year, the reverse of chrono's order. chrono's day and month convert
    // explicitly to unsigned, hence the double casts.
    return {static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(ymd.year())};
}

std::pair<Date, Date> month_range(chr::year_month month) {
    // `last` resolves to the month's real length: February 2024 ends on 29, February 2025 on 28.
    return {to_date(month / chr::day(1)), to_date(chr::year_month_day(month / chr::last))};
}

}  // namespace

std::pair<Date, Date> previous_month_range(chr::year_month_day today) {
    // Subtracting from a year and month avoids days that do not exist, such as 31 February, and
    // carries the year: 2025-01-31 gives 1 to 31 December 2024.
    return month_range(chr::year_month(today.year(), today.month()) - chr::months(1));
}

std::pair<Date, Date> current_month_range(chr::year_month_day today) {
    return month_range(chr::year_month(today.year(), today.month()));
}

void apply_start_dates(const SharedGlobals& globals, const Settings& settings, chr::year_month_day today) {
    auto& events = globals.get<UiEvents>();
    const Date now = to_date(today);
    events.set_current_year(now.year);
    events.set_current_month(now.month);
    events.set_current_day(now.day);
    // Year 0 marks that no range was saved. The device filter is set in this branch alone;
    // otherwise it is left as it is.
    if (settings.report_start_year != 0) {
        events.set_start_date({settings.report_start_day, settings.report_start_month, settings.report_start_year});
        events.set_end_date({settings.report_end_day, settings.report_end_month, settings.report_end_year});
        globals.get<UiReports>().set_device_type_filter(settings.report_device_type);
        return;
    }
    const auto [first, last] = previous_month_range(today);
    events.set_start_date(first);
    events.set_end_date(last);
}

// floor drops the time of day, leaving the whole days that a calendar date is made from.
chr::year_month_day today_utc() { return chr::year_month_day(chr::floor<chr::days>(chr::system_clock::now())); }

chr::year_month_day today_local() { return platform::local_date_time(chr::system_clock::now()).date; }

std::string iso_date_text(chr::year_month_day date) {
    char text[16];
    // Zero padding gives 5 March 2025 as "2025-03-05". run_auto_backup compares this text with the
    // stored one, so a changed format would make the same day look new.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace quorv
