import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The devices view: the keyboard reader's tile and one card per recorder of the three recorder
// lists, in one scrolling column. It opens the popups the cards ask for through the five ticks.
PageView {
    id: page

    PopupSlots {
        id: popups
        owner: page
        window_width: page.window_width
        window_height: page.window_height
        holds_reports: true
    }
    Component { id: alias_popup; DeviceAliasPopup {} }
    Component { id: delete_popup; DeleteDevicePopup {} }
    Component { id: wifi_panel; WifiPanel {} }
    Component { id: force_firmware_popup; ForceFirmwarePopup {} }
    Component { id: erase_popup; EraseFlashPopup {} }

    ChangeWatch {
        value: UiDevices.alias_open_tick
        onReact: popups.open("alias", alias_popup)
    }
    // The delete question waits a moment for the count of the recorder's events, so that it opens
    // with the words it keeps; only while the page is still shown.
    ChangeWatch {
        value: UiDevices.delete_open_tick
        onReact: {
            counting.begin(UiDevices.delete_device_key, UiDevices.delete_device_key, true)
            UiDevices.count_device_events(UiDevices.delete_device_key)
        }
    }
    PendingCount {
        id: counting
        shown: page.visible
        onReady: (key, count) => {
            if (key === UiDevices.delete_device_key) popups.open_with("delete", delete_popup, { events_count: count })
        }
        onDropped: (key) => UiDevices.delete_device_dropped(key)
    }
    Connections {
        target: UiDevices
        function onDevice_events_counted(key: string, count: int) { counting.arrived(key, count) }
    }
    ChangeWatch {
        value: UiDevices.wifi_open_tick
        onReact: {
            UiDevices.wifi_form_ssid = ""
            UiDevices.wifi_form_password = ""
            UiDevices.wifi_panel_open = true
            UiDevices.wifi_panel_action(true)
            popups.open("wifi", wifi_panel)
        }
    }
    ChangeWatch {
        value: UiDevices.force_firmware_tick
        onReact: popups.open("force_firmware", force_firmware_popup)
    }
    ChangeWatch {
        value: UiDevices.erase_open_tick
        onReact: popups.open("erase", erase_popup)
    }

    ScrollView {
        id: scroll
        objectName: "devices_scroll"
        width: page.width - 10
        height: page.height
        contentWidth: availableWidth
        contentHeight: rows.implicitHeight
        clip: true

        ColumnLayout {
            id: rows
            width: scroll.availableWidth
            spacing: 12

            KeyboardReaderEntry { model: UiDevices.keyboard_reader_rows }
            DeviceList { model: UiDevices.usb_devices }
            DeviceList { model: UiDevices.wifi_devices }
            DeviceList { model: UiDevices.connected_devices }
        }
    }
}
