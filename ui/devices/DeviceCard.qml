import QtQuick
import QtQuick.Layouts
import Quorv

// One recorder: its title and, each while its condition holds, the firmware line, the
// connection state or the connecting indicator, the message line, the service actions and the
// recorder actions. Everything is bound to the row.
DeviceTile {
    id: card

    // One row of a recorder list (UiDeviceRow fields).
    property var device

    readonly property bool connecting: !!device && device.aux_flag_a
    readonly property bool usb_link: !!device && device.usb_attached
    readonly property bool connected: !!device && (device.usb_attached || device.wifi_reachable)
    readonly property int connection: device ? device.connection : 0
    readonly property int model_number: device ? device.model_number : 0
    readonly property string mac: device ? device.mac : ""
    readonly property string alias: device ? device.alias : ""
    readonly property bool usb_serial_link: usb_link && connection !== 1
    readonly property bool known_model: connection === 2 || connection === 3
                                        || (connection === 0 && (model_number === 512 || model_number === 513))
    readonly property string model_name: {
        const k513 = model_number === 513
        if (connection === 1) return k513 ? "K513" : "K512"
        if (connection === 2) return k513 ? "K513W" : "K512W"
        if (connection === 3) return k513 ? "K513WiFi" : "K512WiFi"
        return k513 ? "K513W" : model_number === 512 ? "K512W" : UiTexts.lbl_unknown_device
    }
    readonly property bool mac_shown: length.graphemes(mac) > 8
    readonly property string alias_suffix: known_model ? " (ALIAS: " + (alias !== "" ? alias : "--") + ")" : ""
    readonly property string device_text: connection === 1 ? mac
                                        : alias !== "" ? model_name + " (" + alias + ")"
                                        : mac_shown ? model_name + " (MAC:" + mac + ")"
                                        : model_name + " (" + UiTexts.lbl_no_mac + ")"
    readonly property string title: connecting ? UiTexts.lbl_device_prefix + (connection === 1 ? "K51x" : "K51xW") + " — " + UiTexts.lbl_connecting
                                  : known_model && mac_shown ? UiTexts.lbl_device_prefix + model_name + " (MAC: " + mac + ")" + alias_suffix
                                  : known_model ? UiTexts.lbl_device_prefix + model_name + " (" + UiTexts.lbl_no_mac + ")" + alias_suffix
                                  : UiTexts.lbl_device_prefix + mac

    property TextLength length: TextLength {}

    content_height: column.implicitHeight

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: card.width - 24
        spacing: 8

        Text {
            objectName: "card_title"
            Layout.fillWidth: true
            text: card.title
            font.pixelSize: 16
            font.bold: true
            wrapMode: Text.WordWrap
            color: SchemeColors.text
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        FirmwareVersionCheck {
            visible: card.connected
            card: card
            Layout.fillWidth: true
        }
        ConnectionStateLabel {
            visible: !card.connecting
            card: card
            Layout.fillWidth: true
        }
        ConnectingIndicator {
            visible: card.connecting
            Layout.fillWidth: true
        }
        DeviceTextPart {
            visible: card.connected && text !== ""
            text: card.device ? card.device.status_text : ""
            Layout.fillWidth: true
        }
        DeviceServiceActions {
            visible: !card.connecting && UiDevices.startup_flag_b
            card: card
            Layout.fillWidth: true
        }
        DeviceActions {
            visible: !card.connecting
            card: card
            Layout.fillWidth: true
        }
    }
}
