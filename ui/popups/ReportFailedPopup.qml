import QtQuick
import Quorv

// A report file that could not be written: its path and the reason. After separate reports, their
// folder, the files not written with the reason, and those written.
FileResultCard {
    title: UiReports.report_failed_count > 1 ? UiTexts.popup_reports_failed_title : UiTexts.popup_report_failed_title
    path: UiReports.report_failed_path
    names: UiReports.report_failed_files
    note: UiReports.report_failed_reason
    others: UiReports.report_written_files
    ok_text: UiTexts.btn_report_ok
}
