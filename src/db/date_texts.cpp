/*
 * Turns stored date and date-time texts into the forms shown to the user, and reshapes names and
 * crossed-out text. The event texts are cut by byte position, then built from format_date and, for
 * the longer form, weekday_abbrev. The cuts are checked first, so that no UTF-8 character is
 * split. The only shared state is the atomic date format, read anew each time a date is formatted,
 * so a change shows only in texts made after it.
 */
#include "db/date_texts.h"

#include "common/utf8.h"
#include "report/report_format.h"

#include <algorithm>
#include <atomic>

namespace quorv::db {
namespace {

// Relaxed access is enough, as the number stands alone and no other data is published through it.
std::atomic<std::uint32_t> shown_date_format{0};

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// True when `at` does not cut a UTF-8 sequence.
bool is_boundary(std::string_view text, std::size_t at) { return at >= text.size() || !is_utf8_continuation(text[at]); }

// The number the digits at [first, first + count) of `text` make.
int digits_value(std::string_view text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

std::optional<std::chrono::year_month_day> iso_date(std::string_view text) {
    // The length test comes first: the fixed positions read below rely on it.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int y = digits_value(text, 0, 4);
    const auto m = static_cast<unsigned>(digits_value(text, 5, 2));
    const auto d = static_cast<unsigned>(digits_value(text, 8, 2));
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // Digits in the right places may still name no real day: 2023-02-29 is refused here.
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace

void set_date_format(std::uint32_t format) { shown_date_format.store(format, std::memory_order_relaxed); }

std::uint32_t date_format() { return shown_date_format.load(std::memory_order_relaxed); }

std::string format_date(std::string_view text) {
    // With ASCII alone each byte is a character, so the cuts below cannot split one.
    if (text.size() != 10 || !is_ascii(text)) return std::string(text);
    const std::string_view year = text.substr(0, 4);
    const std::string_view month = text.substr(5, 2);
    const std::string_view day = text.substr(8, 2);
    std::string shown;
    switch (date_format()) {
    case 1: return std::string(text);
    case 2: return shown.append(month).append("-").append(day).append("-").append(year);
    // "2024-03-05" becomes "05-03-2024" here and "03-05-2024" in case 2.
    default: return shown.append(day).append("-").append(month).append("-").append(year);
    }
}

std::string weekday_abbrev(std::string_view text) {
    static constexpr const char* names[] = {"PN", "WT", "ŚR", "CZ", "PT", "SO", "ND"};
    const auto date = iso_date(text.substr(0, std::min<std::size_t>(text.size(), 10)));
    if (!date) return {};
    // iso_encoding counts Monday as 1 to Sunday as 7, hence the minus 1: 2024-03-05, a Tuesday,
    // gives 2 and so "WT" at index 1.
    return names[std::chrono::weekday(std::chrono::sys_days(*date)).iso_encoding() - 1];
}

namespace {

// Whether a stored date-time is long enough to cut into its date and HH:MM.
bool has_date_and_minutes(std::string_view text) {
    // Boundaries at both 10 and 11 mean that the separator between date and time is a single byte,
    // whichever character it is.
    return text.size() >= 16 && is_boundary(text, 10) && is_boundary(text, 11) && is_boundary(text, 16);
}

// The date in the current format, `separator` and HH:MM of a stored date-time that has them.
std::string date_and_minutes(std::string_view text, std::string_view separator) {
    return format_date(text.substr(0, 10)).append(separator).append(text.substr(11, 5));
}

}  // namespace

std::string event_date_text(std::string_view text) {
    if (!has_date_and_minutes(text)) return std::string(text);
    // "2024-03-05 07:30:00" gives "WT   05-03-2024   07:30" in format 0. A date that is not valid
    // leaves the weekday empty, and the text then starts with the blanks.
    return weekday_abbrev(text.substr(0, 10)).append("   ").append(date_and_minutes(text, "   "));
}

std::string event_time_text(std::string_view text) {
    if (!has_date_and_minutes(text)) return std::string(text);
    return date_and_minutes(text, " ");
}

std::chrono::sys_seconds parse_event_time(const Event& event) {
    using namespace std::chrono;
    static const sys_seconds fallback = sys_days(year(2020) / January / 1);
    return report::parse_event_time(event.dateTime).value_or(fallback);
}

std::string strike_through(std::string_view text) {
    std::string out;
    // U+0336 takes two bytes in UTF-8, so one-byte characters, the worst case, grow to three.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // The mark waits for the last byte of a character; put between its bytes, it would break
        // the sequence.
        if (i + 1 == text.size() || !is_utf8_continuation(text[i + 1])) out += "\u0336";
    }
    return out;
}

std::string reorder_full_name(const std::string& text, std::uint32_t name_order) {
    if (name_order == 0 || text.empty()) return text;
    // Only the last blank splits the name: "A B C" becomes "C A B", and a name without a blank
    // stays as it is.
    const auto blank = text.rfind(' ');
    if (blank == std::string::npos) return text;
    return text.substr(blank + 1) + " " + text.substr(0, blank);
}

}  // namespace quorv::db
