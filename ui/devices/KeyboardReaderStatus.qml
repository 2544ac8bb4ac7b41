import QtQuick
import QtQuick.Layouts
import Quorv

// The desktop reader's tile: its name (with the check's suffix), one status line and the
// settings button, which is usable only while the reader's format is wrong.
DeviceTile {
    id: tile

    // One row of UiDevices.keyboard_reader_rows (reader_key, name, format_ok, unreachable,
    // checking, ignored).
    property var reader
    readonly property bool checking: !!reader && reader.checking
    readonly property bool unreachable: !!reader && reader.unreachable
    readonly property bool format_ok: !!reader && reader.format_ok
    readonly property bool button_enabled: !checking && !unreachable && !format_ok

    content_height: column.implicitHeight
    clip: true

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: tile.width - 24
        spacing: 6

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            Text {
                objectName: "reader_title"
                text: tile.reader ? (tile.checking ? tile.reader.name + " — " + UiTexts.lbl_connecting : tile.reader.name) : ""
                font.pixelSize: 16
                font.weight: 700
                color: SchemeColors.text
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item { Layout.fillWidth: true }
        }

        // The status lines; a hidden one takes no room in the column.
        Text {
            objectName: "reader_status"
            visible: tile.unreachable
            text: UiTexts.lbl_keyboard_reader_connect_failed
            font.weight: 700
            color: SchemeColors.error
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "reader_status"
            visible: !tile.checking && !tile.unreachable
            text: tile.format_ok ? UiTexts.lbl_keyboard_reader_config_ok
                : tile.reader && tile.reader.ignored ? UiTexts.lbl_keyboard_reader_declined
                : UiTexts.lbl_keyboard_reader_config_bad
            font.weight: 700
            color: tile.format_ok ? SchemeColors.success : SchemeColors.error
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 30

            PopupButton {
                objectName: "reader_settings_button"
                anchors.right: parent.right
                width: Math.max(80, caption_width + 24)
                height: 30
                text: UiTexts.btn_keyboard_reader_settings
                enabled: tile.button_enabled
                opacity: enabled ? 1.0 : 0.45
                hover_factor: 0.08
                rest_color: enabled ? SchemeColors.warning_fill : UiStyle.control_background
                border_color: enabled ? SchemeColors.warning_border : SchemeColors.neutral
                tab_stop: true
                onClicked: UiDevices.keyboard_reader_settings(tile.reader.reader_key)
            }
        }
    }
}
