import QtQuick
import QtQuick.Layouts
import Quorv

// Follows a recorder firmware update: the recorder, its old and new version, a warning, and a bar
// per stage (download only for an image from the update server). The user cannot close it: the
// update's done or failed report replaces it.
FirmwarePopup {
    id: popup

    readonly property string previous_version: UiFirmware.previous_version
    readonly property string target_version: UiFirmware.firmware_version
    readonly property bool has_download: UiFirmware.has_download_stage

    title: UiFirmware.firmware_device !== "" ? UiTexts.lbl_device_prefix + UiFirmware.firmware_device
                                              : UiTexts.lbl_firmware_updating_title
    rows_height: 50 + heading.height + warning.height + write.height + restart.height
                 + (has_download ? download.height + 10 : 0)

    PopupGap {}
    Row {
        id: heading
        objectName: "heading_row"
        Layout.alignment: Qt.AlignHCenter
        Text {
            objectName: "heading_text"
            text: UiTexts.lbl_firmware_updating_title
            color: SchemeColors.text
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        FirmwareVersionMarker {
            objectName: "previous_marker"
            present: popup.previous_version !== ""
            text: " " + popup.previous_version
            color: SchemeColors.error
        }
        FirmwareVersionMarker {
            objectName: "arrow_marker"
            present: popup.previous_version !== "" && popup.target_version !== ""
            text: " -> "
            color: SchemeColors.text
        }
        FirmwareVersionMarker {
            objectName: "target_marker"
            present: popup.target_version !== ""
            text: (popup.previous_version === "" ? " " : "") + popup.target_version
            color: SchemeColors.success
        }
    }
    PopupMessage {
        id: warning
        objectName: "warning_text"
        text: UiTexts.lbl_firmware_do_not_disconnect
        wrapMode: Text.NoWrap
        color: SchemeColors.error
        font.weight: 700
    }
    FirmwareStageRow {
        id: download
        objectName: "download_row"
        visible: popup.has_download
        label: UiTexts.lbl_firmware_stage_download
        percent: UiFirmware.firmware_percent
    }
    FirmwareStageRow {
        id: write
        objectName: "write_row"
        label: UiTexts.lbl_firmware_stage_write
        percent: UiFirmware.write_percent
    }
    FirmwareStageRow {
        id: restart
        objectName: "restart_row"
        label: UiTexts.lbl_firmware_stage_reboot
        percent: UiFirmware.restart_percent
    }
    PopupGap { size: popup.filler_height }

    buttons: PopupCloseButton { enabled: false }
}
