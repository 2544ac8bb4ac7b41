import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// A popup of the events page that is not built yet: its title, an optional confirm button and
// Cancel, centred over the main window; it closes through the page's slot.
Popup {
    id: popup
    required property Item page
    required property string kind  // the page's popup slot
    property string title_text
    property string confirm_text
    signal confirm_action()

    width: 420
    height: column.implicitHeight
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    Overlay.modal: Item {}
    Component.onCompleted: {
        const origin = page.page_origin()
        x = page.window_width * 0.5 - width * 0.5 - origin.x
        y = page.window_height * 0.5 - height * 0.5 - origin.y
    }
    onClosed: destroy()

    function user_init() { column.forceActiveFocus() }
    function close_popup() {
        const shown = page.take_popup_slot(kind)
        if (shown) shown.close()
    }

    background: Rectangle {
        radius: 8
        color: UiStyleMetrics.dark_scheme ? "#252525" : "#F0ECD9"
    }
    contentItem: ColumnLayout {
        id: column
        spacing: 0
        Keys.onEscapePressed: popup.close_popup()
        PopupPart {
            title: popup.title_text
            Layout.fillWidth: true
            Layout.margins: 14
        }
        RowLayout {
            spacing: 10
            Layout.margins: 14
            PopupButton {
                objectName: "confirm_button"
                visible: popup.confirm_text !== ""
                text: popup.confirm_text
                Layout.preferredWidth: (popup.width - 38) / 2
                Layout.preferredHeight: 30
                onClicked: popup.confirm_action()
            }
            PopupCancelButton {
                Layout.preferredWidth: (popup.width - 38) / 2
                Layout.preferredHeight: 30
                onClicked: popup.close_popup()
            }
        }
    }
}
