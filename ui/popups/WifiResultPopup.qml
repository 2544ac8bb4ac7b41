import QtQuick
import Quorv

// The outcome of a recorder's WiFi action, from MainWindow.wifi_result_code: in the success colour
// for a save or a reset that succeeded, in the error colour otherwise; a code it does not know is
// shown as it is.
CardPopup {
    id: popup

    readonly property string status_message: {
        switch (MainWindow.wifi_result_code) {
        case "ERR_NO_RESPONSE": return UiTexts.wifi_res_no_response
        case "OK_WIFI_DATA_SAVED": return UiTexts.wifi_res_data_saved
        case "ERR_WIFI_DATA_SAVE": return UiTexts.wifi_res_data_err
        case "MUST_CONN_SAVE": return UiTexts.wifi_info_must_conn_save
        case "INVALID_WIFI": return UiTexts.wifi_info_invalid_wifi
        case "MUST_UPDATE_FIRMWARE": return UiTexts.wifi_info_must_update_firmware
        // The two reset texts are not translated.
        case "OK_WIFI_RESET": return "Przywrócono fabryczną konfigurację Wi-Fi."
        case "ERR_WIFI_RESET": return "Nie udało się przywrócić ustawień fabrycznych (NVS)."
        default: return MainWindow.wifi_result_code
        }
    }
    readonly property bool status_ok: MainWindow.wifi_result_code === "OK_WIFI_DATA_SAVED"
                                      || MainWindow.wifi_result_code === "OK_WIFI_RESET"

    title: UiDevices.wifi_device_text !== "" ? UiTexts.lbl_device_prefix + UiDevices.wifi_device_text
                                             : UiTexts.popup_wifi_result_title
    escape_closes: false
    buttons: PopupCloseButton {
        onClicked: popup.close()
    }

    PopupMessage {
        objectName: "wifi_result_message"
        text: popup.status_message
        font.weight: 700
        color: popup.status_ok ? SchemeColors.success : SchemeColors.error
    }
    PopupGap {}
}
