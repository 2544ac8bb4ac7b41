import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The WiFi panel's view while the recorder's WiFi status is read: the title, a busy indicator over
// the loading text, centred between two equal spacers, and "Anuluj".
Item {
    id: view
    signal cancel_clicked()

    ColumnLayout {
        x: 14
        y: 14
        width: view.width - 28
        height: view.height - 28
        spacing: 10

        WifiPopupPart {
            fallback: UiTexts.popup_wifi_title
            Layout.fillWidth: true
            Layout.minimumHeight: 30
            Layout.maximumHeight: 30
        }
        Item { Layout.fillHeight: true }
        ColumnLayout {
            spacing: 10
            Layout.fillWidth: true
            Layout.fillHeight: false
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                BusyIndicator {
                    objectName: "wifi_busy"
                    x: (parent.width - 48) / 2
                    width: 48
                    height: 48
                    running: true
                }
            }
            Text {
                objectName: "wifi_loading_text"
                text: UiTexts.wifi_loading
                color: SchemeColors.text
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item { Layout.fillHeight: true }
        Item {
            Layout.fillWidth: true
            Layout.minimumHeight: 30
            Layout.maximumHeight: 30
            PopupButton {
                objectName: "wifi_loading_cancel"
                x: (parent.width - width) / 2
                width: 160
                height: 30
                text: UiTexts.btn_cancel
                onClicked: view.cancel_clicked()
            }
        }
    }
}
