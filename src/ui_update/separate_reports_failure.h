#pragma once

#include "contract/texts_global.h"
#include "report/report_file.h"

#include <QString>

namespace quorv {

// The report-failure popup's texts after a run of separate reports of which some files were not
// written. Each list names the first files (kShownReportNames) and then how many more there are.
struct SeparateReportsFailure {
    QString folder;       // the folder of the files
    QString reason;       // the reason every file not written shares, in words; empty when they differ
    QString not_written;  // "Nie zapisano N z M raportów:", then the names ("name: reason" when the reasons differ)
    QString written;      // "Zapisano K z M raportów:", then the names; empty when none was written
};

inline constexpr int kShownReportNames = 5;

SeparateReportsFailure separate_reports_failure(const UiTexts& texts, const report::SeparateReports& outcome);

}  // namespace quorv
