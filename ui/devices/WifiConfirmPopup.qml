import QtQuick
import QtQuick.Layouts
import Quorv

// The question over the WiFi panel before a network recorder's data change: a dimming overlay that
// takes every pointer event, and a 360 px card with the two messages, "Połącz" and "Anuluj". While
// it holds the focus, Tab goes round its two buttons only and Space presses the focused one; Return
// and Escape answer nothing.
Rectangle {
    id: overlay
    signal confirm_clicked()
    signal cancel_clicked()

    readonly property real card_height: Math.min(200, height - 40)

    color: "#99000000"
    Accessible.role: Accessible.Dialog
    Accessible.name: UiTexts.popup_wifi_confirm_title
    KeyNavigation.tab: confirm_button
    KeyNavigation.backtab: cancel_button

    MouseArea {
        objectName: "wifi_confirm_blocker"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    CardBody {
        objectName: "wifi_confirm_card"
        x: (overlay.width - 360) * 0.5
        y: (overlay.height - overlay.card_height) * 0.5
        width: 360
        height: overlay.card_height

        ColumnLayout {
            x: 14
            y: 14
            width: 332
            spacing: 10
            PopupTitle {
                title: UiTexts.popup_wifi_confirm_title
                Layout.fillWidth: true
                Layout.minimumHeight: 30
                Layout.maximumHeight: 30
            }
            Repeater {
                model: [UiTexts.wifi_confirm_change_msg, UiTexts.wifi_confirm_change_msg2]
                Text {
                    required property string modelData
                    text: modelData
                    color: SchemeColors.text
                    font.weight: 700
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Row {
            objectName: "wifi_confirm_buttons"
            x: 14 + (332 - width) / 2
            y: overlay.card_height - 59.12
            spacing: 10
            PopupButton {
                id: confirm_button
                objectName: "wifi_confirm_button"
                KeyNavigation.tab: cancel_button
                KeyNavigation.backtab: cancel_button
                tab_stop: true
                return_presses: false
                text: UiTexts.btn_wifi_save
                onClicked: overlay.confirm_clicked()
            }
            PopupButton {
                id: cancel_button
                objectName: "wifi_confirm_cancel"
                KeyNavigation.tab: confirm_button
                KeyNavigation.backtab: confirm_button
                tab_stop: true
                return_presses: false
                text: UiTexts.btn_cancel
                onClicked: overlay.cancel_clicked()
            }
        }
    }
}
