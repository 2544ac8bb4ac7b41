/*
 * Turns what the user interface holds as text, numbers and flags into the typed values of a report
 * request. Bad input is not reported: an unreadable work time becomes a default and an impossible
 * date is moved to a valid one, so report_request has a value for each field it sets. The worker
 * functions pair the selection flags with the ids and names by position, and both the table and
 * the file exports build on them.
 */
#include "controller/report_request.h"

#include "common/number_typing.h"
#include "contract/shared_globals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace quorv::controller {
namespace {

namespace chr = std::chrono;

// Text of blanks alone gives an empty view. The result points into the caller's text and is valid
// only as long as that text.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A signed number of hours in plain decimal digits (a fraction allowed: "7.5"), as whole seconds
// that fit in 64 bits.
std::optional<std::int64_t> hours_in_seconds(std::string_view text) {
    // from_chars does not accept a leading plus sign, so it is removed here; a minus sign is left
    // in for it to read.
    if (text.starts_with('+')) text.remove_prefix(1);
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    // Letting only digits and one point through keeps out words such as "inf" and "nan", which
    // from_chars would read as numbers. A lone "." fails for lack of a digit, "1.2.3" for its
    // second point.
    if (digits.empty() || !std::ranges::any_of(digits, is_digit) ||
        !std::ranges::all_of(digits, [&](char c) { return is_digit(c) || c == '.'; }) ||
        std::ranges::count(digits, '.') > 1)
        return std::nullopt;
    double hours = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The limit is tested before the multiplication, so the rounded number of seconds cannot
    // overflow.
    if (hours > kLargestLimitHours || hours < -kLargestLimitHours) return std::nullopt;
    return std::llround(hours * 3600);
}

}  // namespace

// " 7.5h " is trimmed to "7.5h", loses its "h" and gives 27000 seconds. Empty or unreadable text
// gives 24 hours, 86400 seconds.
chr::seconds work_time_limit(std::string_view text) {
    text = trimmed(text);
    if (text.ends_with('h')) text.remove_suffix(1);
    return chr::seconds(hours_in_seconds(text).value_or(24 * 3600));
}

// Moves each part into its range: 31 February 2023 becomes 28 February, and month 0 becomes
// January. Year and month are settled first because the last day depends on them.
chr::year_month_day calendar_date(const Date& date) {
    const chr::year year(std::clamp(date.year, static_cast<int>(chr::year::min()), static_cast<int>(chr::year::max())));
    const chr::month month(static_cast<unsigned>(std::clamp(date.month, 1, 12)));
    const auto last = static_cast<unsigned>(chr::year_month_day_last(year / month / chr::last).day());
    // Raised to 1 while still signed: a negative day turned straight into unsigned would be a huge
    // number and end up as the last day of the month.
    const chr::day day(std::clamp(static_cast<unsigned>(std::max(date.day, 1)), 1u, last));
    return year / month / day;
}

report::ReportRequest report_request(const SharedGlobals& globals) {
    const auto& reports = globals.get<UiReports>();
    const auto& settings = globals.get<UiSettings>();
    report::ReportRequest request;
    request.device_type = reports.get_device_type_filter();
    request.date_from = calendar_date(reports.get_start_date());
    request.date_to = calendar_date(reports.get_end_date());
    request.work_limit = work_time_limit(settings.get_work_time().toStdString());
    request.min_break = chr::hours(settings.get_min_break_time());
    request.max_break_warning = settings.get_max_break_warning();
    request.date_format = static_cast<unsigned>(settings.get_date_format());
    return request;
}

// A flag of 1 at place i chooses the worker whose id and name stand at place i. Where a list is
// shorter than the selection, the id is -1 or the name empty: flags {0, 1, 1} with ids {4, 8} give
// the ids 8 and -1.
std::vector<report::ReportWorker> chosen_workers(const UiReports& reports, const QList<int>& selection) {
    const QStringList names = reports.get_worker_names();
    const QList<int> ids = reports.get_report_worker_ids();
    std::vector<report::ReportWorker> chosen;
    for (qsizetype i = 0; i < selection.size(); ++i)
        if (selection[i] == 1)
            chosen.push_back({i < ids.size() ? ids[i] : -1, i < names.size() ? names[i].toStdString() : std::string()});
    return chosen;
}

// Takes the first worker in list order when several are flagged; the passed name is used, with the
// id -1, only when none is.
report::ReportWorker one_chosen_worker(const UiReports& reports, std::string name) {
    std::vector<report::ReportWorker> chosen = chosen_workers(reports, reports.get_selected_workers());
    if (chosen.empty()) return {-1, std::move(name)};
    return std::move(chosen.front());
}

// Keeps the order and the number of the workers, so an id of -1 is passed on as well.
std::vector<std::int64_t> ids_of(const std::vector<report::ReportWorker>& workers) {
    std::vector<std::int64_t> ids;
    ids.reserve(workers.size());
    for (const report::ReportWorker& worker : workers) ids.push_back(worker.id);
    return ids;
}

}  // namespace quorv::controller
