import QtQuick
import QtQuick.Layouts
import Quorv

// The service row: factory WiFi reset, firmware from a file and erasing the event memory (asked
// about first, in the devices page's confirmation).
RowLayout {
    id: actions
    required property var card
    readonly property var row: card.device
    readonly property bool busy: !!row && (row.downloading || row.uploading || row.restarting)

    // 160 px whatever the caption; a longer one ends in "…". Reached with Tab.
    component ServiceButton: FlatButton {
        Layout.preferredWidth: 160
        tab_stop: true
        elides: true
    }

    spacing: 6
    Item { Layout.fillWidth: true }
    ServiceButton {
        objectName: "wifi_reset_button"
        text: "Reset fabryczny WiFi"
        enabled: actions.card.usb_serial_link
        readonly property bool acts_at_once: true
        onClicked: {
            UiDevices.wifi_device_text = actions.card.device_text
            UiDevices.wifi_reset(actions.card.mac)
        }
    }
    ServiceButton {
        objectName: "firmware_file_button"
        text: "Wgraj firmware z pliku"
        enabled: (actions.card.usb_serial_link || (!!actions.row && actions.row.wifi_reachable)) && !actions.busy
        readonly property bool acts_at_once: true
        onClicked: {
            UiDevices.action_device_text = actions.card.device_text
            UiDevices.import_firmware(actions.card.mac)
        }
    }
    ServiceButton {
        objectName: "erase_button"
        text: "Wyczyść FLASH zdarzeń"
        enabled: actions.card.usb_link
        onClicked: {
            UiDevices.erase_device_key = actions.card.mac
            UiDevices.erase_device_text = actions.card.device_text
            UiDevices.erase_device_title = actions.card.title
            UiDevices.erase_open_tick = Ticks.raised(UiDevices.erase_open_tick)
        }
    }
}
