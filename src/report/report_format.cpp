/*
 * Turns dates, times, durations and activity codes into the texts reports show, and reads event
 * timestamps back into time points. The date texts are built from the same zero-padded pieces,
 * with a format number choosing their order: 1 puts the year first, 2 the month first, anything
 * else the day first. Times of day come from subtracting the start of the day, while durations are
 * divided directly and so can pass 24 hours. The functions share no mutable state and can be
 * called in any order.
 */
#include "report/report_format.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace quorv::report {

namespace {

using namespace std::chrono;

// Both tables start on Monday, the order monday_index counts in.
constexpr std::array<std::string_view, 7> kUpper = {"PN", "WT", "ŚR", "CZ", "PT", "SO", "ND"};
constexpr std::array<std::string_view, 7> kMixed = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "N"};

// The ISO encoding runs from 1 for Monday to 7 for Sunday, so the result is 0 to 6 and always fits
// the seven-entry tables.
unsigned monday_index(Date date) { return weekday(sys_days(date)).iso_encoding() - 1; }

// At least two digits, zero-padded, as "%02lld" writes it; the common 0 to 99 without printf.
std::string two(long long n) {
    if (n >= 0 && n < 100) return {char('0' + n / 10), char('0' + n % 10)};
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", n);
    return buf;
}

// At least four digits, zero-padded, as "%04d" writes it; the common 0 to 9999 without printf.
std::string four(int n) {
    if (n >= 0 && n < 10000)
        return {char('0' + n / 1000), char('0' + n / 100 % 10), char('0' + n / 10 % 10), char('0' + n % 10)};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// Reads `count` digits from `from` without a bounds check, so the caller must first make sure the
// text is long enough. Signs and spaces are refused; on failure `value` holds only the digits read
// so far.
bool digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

// 5 March 2024 gives "2024-03-05" for format 1, "03-05-2024" for 2 and "05-03-2024" for any other
// number.
std::string format_report_date(Date date, unsigned date_format) {
    const std::string y = four(int(date.year()));
    const std::string m = two(unsigned(date.month()));
    const std::string d = two(unsigned(date.day()));
    switch (date_format) {
        case 1: return y + "-" + m + "-" + d;
        case 2: return m + "-" + d + "-" + y;
        default: return d + "-" + m + "-" + y;
    }
}

// Without a year, formats 1 and 2 coincide: both put the month first.
std::string format_short_date(Date date, unsigned date_format) {
    const std::string m = two(unsigned(date.month()));
    const std::string d = two(unsigned(date.day()));
    return date_format == 1 || date_format == 2 ? m + "-" + d : d + "-" + m;
}

std::string format_iso_date_text(std::string_view text, unsigned date_format) {
    // Only the length is checked, not the digits or separators; a text of any other length comes
    // back unchanged, which also keeps the fixed substr positions below in range.
    if (text.size() != 10 || date_format == 1) return std::string(text);
    const std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    std::string out;
    if (date_format == 2) {
        out.append(m).append("-").append(d).append("-").append(y);
    } else {
        out.append(d).append("-").append(m).append("-").append(y);
    }
    return out;
}

std::string_view weekday_upper(Date date) { return kUpper[monday_index(date)]; }
std::string_view weekday_mixed(Date date) { return kMixed[monday_index(date)]; }

std::string weekday_date_text(Date date, unsigned date_format) {
    return std::string(weekday_upper(date)) + " " + format_report_date(date, date_format);
}

std::string short_date_weekday_text(Date date, unsigned date_format) {
    return format_short_date(date, date_format) + " " + std::string(weekday_mixed(date));
}

std::string iso_date(Date date) { return format_report_date(date, 1); }

// floor rounds towards the past, so a time before 1970 still falls on its own day: one hour before
// the epoch belongs to 31 December 1969.
Date date_of(DateTime time) { return Date(floor<days>(time)); }

std::string date_time_text(DateTime time, unsigned date_format) {
    return format_report_date(date_of(time), date_format) + " " + time_text(time);
}

std::string time_text(DateTime time) {
    // Subtracting the floored day leaves a time from 0 up to just under 24 hours. Seconds are
    // dropped, not rounded: 08:59:59 shows as "08:59".
    const hh_mm_ss hms(time - floor<days>(time));
    return two(hms.hours().count()) + ":" + two(hms.minutes().count());
}

std::string time_text_seconds(DateTime time) {
    const hh_mm_ss hms(time - floor<days>(time));
    return two(hms.hours().count()) + ":" + two(hms.minutes().count()) + ":" + two(hms.seconds().count());
}

std::string duration_text(Duration duration) {
    // Whole minutes only, and the hours do not wrap at a day: 26 h 5 min 50 s gives "26:05".
    const long long minutes = duration_cast<std::chrono::minutes>(duration).count();
    return two(minutes / 60) + ":" + two(std::llabs(minutes % 60));
}

std::string duration_text_seconds(Duration duration) {
    const long long s = duration.count();
    // 3725 seconds split into 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, giving "01:02:05".
    return two(s / 3600) + ":" + two(std::llabs(s / 60 % 60)) + ":" + two(std::llabs(s % 60));
}

// An activity outside the four known codes gets an empty label.
std::string activity_label(std::string_view activity) {
    if (activity == kWork) return "Praca";
    if (activity == kBreak) return "Przerwa";
    if (activity == kRemote) return "Wyj. służbowe";
    if (activity == kError) return kError;
    return {};
}

std::optional<DateTime> parse_event_time(std::string_view text) {
    // The size test comes first because the indexing here and in digits() relies on 20 characters,
    // as in "2024-03-05T08:30:00Z".
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) || !digits(text, 11, 2, h) ||
        !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
        return std::nullopt;
    const Date date{year(y), month(unsigned(mo)), day(unsigned(d))};
    // ok() refuses days the calendar lacks, such as 30 February. The fields cannot be negative, as
    // digits() takes no sign, so upper limits are enough; hour 24 and second 60 are refused.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days(date) + hours(h) + minutes(mi) + seconds(s);
}

}  // namespace quorv::report
