import QtQuick
import Quorv

// A report file that could not be written: its path and the reason.
FileResultCard {
    title: UiTexts.popup_report_failed_title
    path: UiReports.report_failed_path
    note: UiReports.report_failed_reason
    ok_text: UiTexts.btn_report_ok
}
