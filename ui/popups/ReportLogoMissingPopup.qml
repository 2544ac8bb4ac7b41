import QtQuick
import Quorv

// A report was written, but without the company logo, whose file could not be read.
FileResultCard {
    title: UiTexts.popup_report_logo_missing_title
    path: MainWindow.report_logo_missing_file
    note: UiTexts.lbl_report_without_logo
    failure: false
    ok_text: UiTexts.btn_report_ok
}
