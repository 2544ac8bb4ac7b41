import QtQuick
import QtQuick.Layouts
import Quorv

// The devices page's popup of one recorder's WiFi configuration on the PopupFrame, 420 × 491.4:
// the loading view while the status is read, then the form, scrolling; the change question over
// everything while confirm_visible. It asks for a network scan every 10 s while the panel is open.
// Closed only by cancel(); Escape does nothing.
PopupFrame {
    id: panel

    property bool confirm_visible: false
    property bool started: false

    // Asks first for a network recorder whose form differs from the reference texts.
    function connect() {
        if (UiDevices.wifi_status_source === 2
                && (UiDevices.wifi_form_ssid !== UiDevices.wifi_form_text_a
                    || UiDevices.wifi_form_password !== UiDevices.wifi_form_text_b)) {
            confirm_visible = true
            return
        }
        save_wifi_data()
    }
    function save_wifi_data() {
        UiDevices.save_wifi_data(UiDevices.wifi_device_key, UiDevices.wifi_form_ssid, UiDevices.wifi_form_password)
    }
    function cancel() {
        UiDevices.wifi_panel_open = false
        UiDevices.wifi_panel_action(false)
        close()
    }

    height: 491.4
    content_height: column.implicitHeight
    escape_closes: false
    spoken_title: loading_view.item ? (loading_view.item as WifiLoadingPopup).title
                : config_view.item ? (config_view.item as WifiConfigPopup).title : ""
    // Its results (a refused network, the recorder's answer) show over it while it stays open; the
    // questions the user did not ask for wait for it.
    holds_reports: false
    onStarted_up: started = true

    property Timer rescan_timer: Timer {
        objectName: "rescan_timer"
        interval: 10000
        repeat: true
        running: panel.started && UiDevices.wifi_panel_open
        onTriggered: UiDevices.scan_wifi_networks(UiDevices.wifi_device_key)
    }

    ColumnLayout {
        id: column
        width: 420
        spacing: 0

        Loader {
            id: loading_view
            active: UiDevices.wifi_loading
            visible: active
            focus: active
            Layout.fillWidth: true
            Layout.minimumHeight: panel.height
            Layout.maximumHeight: panel.height
            sourceComponent: WifiLoadingPopup { objectName: "wifi_loading_view" }
        }
        Loader {
            id: config_view
            active: !UiDevices.wifi_loading
            visible: active
            focus: active
            Layout.fillWidth: true
            sourceComponent: WifiConfigPopup { objectName: "wifi_config_view" }
        }
    }

    overlay: Loader {
        id: confirm_view
        active: panel.confirm_visible
        width: 420
        height: 491.4
        sourceComponent: WifiConfirmPopup { objectName: "wifi_confirm_view" }
        // The question takes the keys while shown; the form has them again after it.
        onLoaded: (item as WifiConfirmPopup).forceActiveFocus()
        onActiveChanged: if (!active) panel.take_keys()
    }

    property Connections loading_answers: Connections {
        target: loading_view.item
        function onCancel_clicked() { panel.cancel() }
    }
    property Connections config_answers: Connections {
        target: config_view.item
        function onConnect_clicked() { panel.connect() }
        function onCancel_clicked() { panel.cancel() }
    }
    property Connections confirm_answers: Connections {
        target: confirm_view.item
        function onConfirm_clicked() {
            panel.confirm_visible = false
            panel.save_wifi_data()
        }
        function onCancel_clicked() { panel.confirm_visible = false }
    }
}
