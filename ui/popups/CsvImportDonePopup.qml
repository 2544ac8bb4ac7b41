import QtQuick
import QtQuick.Layouts
import Quorv

// The workers-file import's summary: what was read, added and skipped, and its warning.
DatabasePopup {
    id: popup
    title: UiTexts.popup_import_done_title
    fixed_height: 260
    rows_height: counts.implicitHeight + (warning.visible ? 10 + warning.implicitHeight : 0)

    component CountLine: Text {
        Layout.alignment: Qt.AlignHCenter
        horizontalAlignment: Text.AlignHCenter
        color: SchemeColors.success
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    PopupGap {}
    ColumnLayout {
        id: counts
        objectName: "count_block"
        Layout.alignment: Qt.AlignHCenter
        spacing: 4
        CountLine {
            objectName: "workers_read_line"
            text: UiTexts.lbl_read_count_prefix + UiSettings.workers_read + UiTexts.lbl_read_workers_suffix
        }
        CountLine {
            objectName: "workers_added_line"
            text: UiTexts.lbl_added_count_prefix + UiSettings.workers_added + UiTexts.lbl_skipped_count
                  + UiSettings.workers_skipped
        }
        PopupGap { size: 6 }
        CountLine {
            objectName: "tags_read_line"
            text: UiTexts.lbl_read_count_prefix + UiSettings.tags_read + UiTexts.lbl_read_tags_suffix
        }
        CountLine {
            objectName: "tags_added_line"
            text: UiTexts.lbl_added_count_prefix + UiSettings.tags_added + UiTexts.lbl_skipped_count
                  + UiSettings.tags_skipped
        }
    }
    ImportSummaryWarningLabel { id: warning }
    PopupGap { size: popup.filler_height }

    buttons: PopupCloseButton { onClicked: popup.close() }
}
