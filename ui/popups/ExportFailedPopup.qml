import QtQuick
import Quorv

// An export (the log, the workers file, the database) that did not write its file: the file and the reason.
FileResultCard {
    title: UiTexts.popup_export_failed_title
    path: MainWindow.export_failed_path
    note: MainWindow.export_failed_reason
    ok_text: UiTexts.btn_export_failed_ok
}
