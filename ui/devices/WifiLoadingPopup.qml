import QtQuick
import QtQuick.Controls
import Quorv

// The WiFi panel's view while the recorder's WiFi status is read: the title, a busy indicator over
// the loading text, centred between two equal spacers, and "Anuluj" 14 px above the bottom.
// Placed by hand: the fractional panel height must not be rounded.
Item {
    id: view
    signal cancel_clicked()
    readonly property alias title: title_part.title

    readonly property real content_width: width - 28
    // What the two spacers share: the height less the paddings, the title, the button, the
    // indicator, the text and five spacings.
    readonly property real free_height: height - 186 - loading_text.height

    WifiPopupTitle {
        id: title_part
        x: 14
        y: 14
        width: view.content_width
        fallback: UiTexts.popup_wifi_title
    }
    BusyIndicator {
        objectName: "wifi_busy"
        x: 14 + (view.content_width - 48) / 2
        y: 54 + view.free_height / 2 + 10
        width: 48
        height: 48
        running: true
    }
    Text {
        id: loading_text
        objectName: "wifi_loading_text"
        x: 14
        y: 54 + view.free_height / 2 + 10 + 58
        width: view.content_width
        text: UiTexts.wifi_loading
        color: SchemeColors.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.NoWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PopupButton {
        objectName: "wifi_loading_cancel"
        tab_stop: true
        return_presses: false
        x: 14 + (view.content_width - 160) / 2
        y: view.height - 44
        width: 160
        height: 30
        text: UiTexts.btn_cancel
        onClicked: view.cancel_clicked()
    }
}
