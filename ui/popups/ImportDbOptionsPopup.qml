import QtQuick
import QtQuick.Controls
import Quorv

// Comes before a database file (or a backup) replaces the database: the box edits
// UiSettings.keep_devices, which the window sets to true before each opening; "Wybierz" closes, then
// asks for the file and the import.
DatabasePopup {
    id: popup
    title: UiTexts.popup_import_db_options_title
    has_cancel: true
    keeps_cancel: true

    PopupGap {}
    CheckBox {
        id: box
        objectName: "keep_devices_box"
        text: UiTexts.chk_keep_devices
        Accessible.name: text
        implicitHeight: Math.max(18, implicitContentHeight + topPadding + bottomPadding)
        onToggled: UiSettings.keep_devices = checked
    }
    PopupGap {}
    property Binding box_follows: Binding { target: box; property: "checked"; value: UiSettings.keep_devices }

    buttons: PopupTabButton {
        objectName: "confirm_button"
        width: popup.half_width
        text: UiTexts.btn_choose_file
        onClicked: {
            popup.close()
            UiSettings.import_db(UiSettings.keep_devices)
        }
    }
}
