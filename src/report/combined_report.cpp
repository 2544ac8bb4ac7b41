#include "report/combined_report.h"

#include "report/summary_report.h"
#include "report/xlsx_book.h"

namespace quorv::report {

MaybeError write_combined_report(std::vector<WorkerRows> workers, const std::string& path, Date date_from,
                                 Date date_to, unsigned date_format) {
    XlsxBook book(path);
    for (auto& [name, rows] : workers) {
        XlsxSheet sheet;
        if (auto error = book.add_sheet(name, sheet)) return error;
        if (auto error = write_summary_sheet(sheet, name, std::move(rows), date_from, date_to, date_format))
            return error;
    }
    if (auto error = book.save()) return error;
    open_report_file(path);
    return std::nullopt;
}

}  // namespace quorv::report
