import QtQuick
import QtQuick.Controls
import Quorv

// Exports the database, plain or anonymised: the box edits UiSettings.export_anonymized, which the
// window resets to false before each opening; "Eksportuj" closes, then asks for the export.
DatabasePopup {
    id: popup
    title: UiTexts.popup_export_db_title
    has_cancel: true
    keeps_cancel: true

    PopupGap {}
    CheckBox {
        id: box
        objectName: "anonymise_box"
        text: UiTexts.chk_export_db_anon
        Accessible.name: text
        implicitHeight: Math.max(18, implicitContentHeight + topPadding + bottomPadding)
        onToggled: UiSettings.export_anonymized = checked
    }
    PopupGap {}
    property Binding box_follows: Binding { target: box; property: "checked"; value: UiSettings.export_anonymized }

    buttons: PopupTabButton {
        objectName: "confirm_button"
        width: popup.half_width
        text: UiTexts.btn_export_confirm
        onClicked: {
            popup.close()
            UiSettings.export_db(UiSettings.export_anonymized)
        }
    }
}
