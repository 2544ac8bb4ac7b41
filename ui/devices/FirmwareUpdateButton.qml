import QtQuick
import QtQuick.Layouts
import Quorv

// Starts a firmware update: at once when newer firmware is on offer, else through the forced
// update confirmation of the devices page.
PopupButton {
    id: button
    required property var card
    readonly property var row: card.device
    readonly property bool emphasised: card.connected && !!row && row.update_available
    // With newer firmware on offer a press starts the update.
    readonly property bool acts_at_once: !!row && row.update_available

    objectName: "firmware_update_button"
    text: UiTexts.btn_update_firmware
    enabled: card.connected && !!row && !row.downloading && !row.uploading && !row.restarting
    opacity: enabled ? 1 : 0.45
    rest_color: emphasised ? SchemeColors.warning_fill : UiStyle.control_background
    border_color: emphasised ? SchemeColors.warning_border : SchemeColors.neutral
    hover_factor: 0.08
    Layout.minimumWidth: 80
    Layout.preferredWidth: Math.max(80, caption_width + 24)
    tab_stop: true
    onClicked: {
        if (row.update_available) {
            UiDevices.action_device_text = card.device_text
            UiFirmware.update_firmware(card.mac)
        } else {
            UiDevices.firmware_target_key = card.mac
            UiDevices.firmware_target_text = card.device_text
            UiDevices.firmware_target_check_failed = row.firmware_check_failed
            UiDevices.force_firmware_tick = Ticks.raised(UiDevices.force_firmware_tick)
        }
    }
}
