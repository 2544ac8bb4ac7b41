import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The firmware line of a connected recorder: its version and whether it is up to date, being
// checked, has newer firmware on offer or could not be checked.
RowLayout {
    id: line
    required property var card
    readonly property var row: card.device
    readonly property bool checking: !!row && row.aux_flag_b
    readonly property bool busy: !!row && (row.downloading || row.uploading)
    readonly property bool offered: !!row && row.update_available && !row.update_done
    readonly property bool check_failed: !!row && row.firmware_check_failed

    spacing: 8

    Text {
        objectName: "firmware_text"
        text: line.row && line.row.firmware_text !== "" ? UiTexts.lbl_firmware_version + line.row.firmware_text : UiTexts.lbl_firmware_checking
        color: SchemeColors.text
    }
    Text {
        objectName: "firmware_current_a"
        visible: !line.card.known_model
        text: UiTexts.lbl_firmware_current
        color: SchemeColors.success
        font.bold: true
    }
    BusyIndicator {
        objectName: "firmware_checking"
        visible: line.card.known_model && line.checking
        running: visible
        Layout.preferredWidth: 18
        Layout.preferredHeight: 18
        Layout.maximumWidth: 18
        Layout.maximumHeight: 18
        Layout.alignment: Qt.AlignTop
    }
    Text {
        objectName: "firmware_available"
        visible: line.card.known_model && line.offered
        text: UiTexts.lbl_firmware_available
              + (line.row && line.row.available_firmware !== "" ? line.row.available_firmware : String(line.row ? line.row.aux_number_c : 0))
        color: SchemeColors.error
        font.bold: true
    }
    // No "up to date" verdict beside a check that could not fetch the manifest.
    Text {
        objectName: "firmware_check_failed"
        visible: line.card.known_model && !line.checking && line.check_failed
        text: UiTexts.lbl_firmware_check_failed
        color: SchemeColors.error
        font.bold: true
    }
    Text {
        objectName: "firmware_current_b"
        visible: line.card.known_model && !line.checking && !line.busy && !line.offered && !line.check_failed
        text: UiTexts.lbl_firmware_current
        color: SchemeColors.success
        font.bold: true
    }
    Item { Layout.fillWidth: true }
}
