/*
 * Turns report rows into the texts of the reports table, one output row for each input row and in
 * the same order. Each time is given twice: as a cell text with the weekday and the chosen date
 * format, and as a sort text that begins with the ISO date, so that string order follows time
 * order. One TimeTexts serves the whole table and keeps the texts of the last day asked for.
 */
#include "report/report_table.h"

#include "common/log.h"
#include "report/report_format.h"

#include <optional>

namespace quorv::report {

namespace {

constexpr const char* kGap = "   ";

// The texts of a row's times; a day's texts are made once for the rows of that day in turn.
class TimeTexts {
public:
    explicit TimeTexts(unsigned date_format) : date_format_(date_format) {}

    // "YYYY-MM-DD   HH:MM".
    std::string sort_text(DateTime time) {
        const Day& day = day_of(time);
        return std::string(day.iso).append(kGap).append(time_text(time));
    }
    // The weekday, the date in the chosen format and HH:MM, three blanks between.
    std::string cell_text(DateTime time) {
        const Day& day = day_of(time);
        return std::string(day.weekday_and_date).append(kGap).append(time_text(time));
    }

private:
    struct Day {
        Date date;
        std::string iso;
        std::string weekday_and_date;
    };

    // The reference is to the one cached day, whose texts the next call with another date
    // replaces; both callers copy from it at once.
    const Day& day_of(DateTime time) {
        const Date date = date_of(time);
        if (!day_ || day_->date != date)
            day_ = Day{date, iso_date(date), std::string(weekday_upper(date)) + kGap + format_report_date(date, date_format_)};
        return *day_;
    }

    unsigned date_format_;
    std::optional<Day> day_;
};

}  // namespace

std::string table_label(const std::string& activity, const ActivityLabels& labels) {
    // The match is by case, so "work" comes back unchanged, as does kError.
    if (activity == kWork) return labels.work;
    if (activity == kBreak) return labels.breaks;
    if (activity == kRemote) return labels.remote;
    return activity;
}

std::vector<ReportTableRow> build_report_table(std::vector<ReportRow> rows, const ActivityLabels& labels,
                                               unsigned date_format) {
    log::info("Creating report field table with " + std::to_string(rows.size()) + " fields");
    std::vector<ReportTableRow> table;
    table.reserve(rows.size());
    TimeTexts texts(date_format);
    for (ReportRow& row : rows) {
        // End and start are each asked for twice in turn, so an interval from 22:00 to 06:00 the
        // next day makes at most two days' texts, not four.
        std::string end_text = texts.cell_text(row.end);
        std::string end_sort = texts.sort_text(row.end);
        std::string start_text = texts.cell_text(row.start);
        std::string start_sort = texts.sort_text(row.start);
        // Filled by position: the order must follow the fields of ReportTableRow, which are all
        // strings, so a swap would still compile.
        table.push_back({duration_text(row.duration), std::move(end_text), std::move(end_sort), std::move(row.remarks),
                         std::move(start_text), std::move(start_sort), table_label(row.activity, labels),
                         std::move(row.worker_name)});
    }
    return table;
}

}  // namespace quorv::report
