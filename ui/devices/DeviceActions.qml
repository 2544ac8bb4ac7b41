import QtQuick
import QtQuick.Layouts
import Quorv

// The recorder's action row: firmware update, WiFi configuration, alias, clock, event download
// and delete, right-aligned; all but the first are standard push buttons.
RowLayout {
    id: actions
    required property var card

    spacing: 6
    Item { Layout.fillWidth: true }
    FirmwareUpdateButton {
        visible: actions.card.known_model
        card: actions.card
    }
    WifiConfigButton {
        visible: UiDevices.startup_flag_a && actions.card.known_model
        card: actions.card
    }
    ChangeAliasButton {
        visible: actions.card.known_model
        card: actions.card
    }
    CardButton {
        objectName: "sync_time_button"
        text: UiTexts.btn_sync_time_device
        enabled: actions.card.connected
        readonly property bool acts_at_once: true
        onClicked: UiDevices.sync_time(actions.card.mac)
    }
    CardButton {
        objectName: "fetch_events_button"
        text: UiTexts.btn_fetch_events_device
        enabled: actions.card.connected
        readonly property bool acts_at_once: true
        onClicked: {
            UiDevices.action_device_text = actions.card.device_text
            UiDevices.fetch_device_events(actions.card.mac)
        }
    }
    CardButton {
        objectName: "delete_button"
        text: UiTexts.btn_delete
        Layout.minimumWidth: 80
        Layout.preferredWidth: Math.max(80, implicitWidth)
        enabled: !actions.card.connected
        onClicked: {
            UiDevices.delete_device_key = actions.card.mac
            UiDevices.delete_device_text = actions.card.device_text
            UiDevices.delete_open_tick = Ticks.raised(UiDevices.delete_open_tick)
        }
    }
}
