/*
 * Exposes the shared calendar functions to QML, passing the arguments on and converting results to
 * Qt types where needed.
 */
#include "contract/calendar_global.h"

#include "common/calendar_days.h"

namespace quorv {

bool UiCalendar::is_leap_year(int year) { return quorv::is_leap_year(year); }
int UiCalendar::days_in_month(int year, int month) { return quorv::days_in_month(year, month); }
int UiCalendar::first_weekday_of_month(int year, int month) { return quorv::first_weekday_of_month(year, month); }
int UiCalendar::calendar_cell_day(int cell, int first_weekday, int month_days) {
    return quorv::calendar_cell_day(cell, first_weekday, month_days);
}

QString UiCalendar::date_line(int day, int month, int year, int format) {
    return QString::fromStdString(date_text_in_order(day, month, year, format, "."));
}

// The parts are taken as given: 31, 2, 2024 comes back as just those numbers.
Date UiCalendar::make_date(int day, int month, int year) { return Date{day, month, year}; }

// The result is copied into a Date, the gadget type whose parts QML can read.
Date UiCalendar::shifted_date(int day, int month, int year, int days) {
    const CalendarDay shifted = shifted_day({day, month, year}, days);
    return Date{shifted.day, shifted.month, shifted.year};
}

}  // namespace quorv
