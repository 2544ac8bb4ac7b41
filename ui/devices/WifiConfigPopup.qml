import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The WiFi panel's form: the title, the recorder's connection status, the detected networks, the
// network name and password (kept in UiDevices), "Połącz" and "Zamknij". The network name takes the
// keyboard focus when it opens; Tab reaches the buttons, Space presses them; Enter does nothing. The
// columns are positioners: a layout would round the 37.8 px gap between the buttons.
Item {
    id: form
    signal connect_clicked()
    signal cancel_clicked()
    readonly property alias title: title_part.title

    implicitHeight: column.implicitHeight + 28

    Column {
        id: column
        x: 14
        y: 14
        width: form.width - 28
        spacing: 10

        WifiPopupTitle {
            id: title_part
            width: column.width
            fallback: UiTexts.popup_wifi_title
        }

        ColumnLayout {
            objectName: "wifi_network_section"
            width: column.width
            spacing: 6

            Text {
                objectName: "wifi_section_heading"
                text: UiTexts.wifi_sec_network
                color: SchemeColors.text
                font.pixelSize: 14
                font.weight: 700
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RowLayout {
                spacing: 10
                Layout.fillWidth: true
                Text {
                    text: UiTexts.wifi_status_label
                    color: SchemeColors.text
                    font.weight: 700
                    verticalAlignment: Text.AlignVCenter
                    Layout.fillHeight: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    objectName: "wifi_status_text"
                    text: UiDevices.wifi_net_connected ? UiTexts.wifi_net_connected_prefix + UiDevices.wifi_ssid
                                                       : UiTexts.wifi_net_disconnected
                    color: UiDevices.wifi_net_connected ? SchemeColors.success : SchemeColors.error
                    font.weight: 600
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Text {
                text: UiTexts.wifi_connect_title
                color: SchemeColors.text
                font.weight: 700
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            LabeledRow {
                label: UiTexts.lbl_wifi_select_network
                Layout.fillWidth: true
                PopupCombo {
                    objectName: "wifi_networks_combo"
                    Accessible.name: Spoken.choice(UiTexts.lbl_wifi_select_network, displayText)
                    model: UiDevices.wifi_networks
                    Layout.fillWidth: true
                    Layout.minimumWidth: 160
                    Layout.preferredHeight: 30
                    onActivated: (index) => UiDevices.wifi_form_ssid = textAt(index)
                }
            }
            LabeledRow {
                label: UiTexts.lbl_wifi_network
                Layout.fillWidth: true
                TextField {
                    objectName: "wifi_ssid_field"
                    focus: true
                    text: UiDevices.wifi_form_ssid
                    placeholderText: UiTexts.placeholder_wifi_ssid
                    Accessible.name: UiTexts.lbl_wifi_network
                    Layout.fillWidth: true
                    Layout.minimumWidth: 160
                    Layout.preferredHeight: 30
                    onTextEdited: UiDevices.wifi_form_ssid = text
                    // Typing stops at 32 characters; a paste or a pick may bring more. Control keys
                    // (Backspace, shortcuts) are not typing.
                    Keys.onPressed: (event) => {
                        const typing = event.text >= " " && event.text !== "\u007f"
                                       && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
                        event.accepted = typing && TextMeasure.grapheme_count(event.text) === 1
                                         && TextMeasure.grapheme_count(UiDevices.wifi_form_ssid) >= 32
                    }
                }
            }
            LabeledRow {
                label: UiTexts.lbl_wifi_password
                Layout.fillWidth: true
                TextField {
                    objectName: "wifi_password_field"
                    text: UiDevices.wifi_form_password
                    placeholderText: UiTexts.placeholder_wifi_password
                    echoMode: TextInput.Password
                    Layout.fillWidth: true
                    Layout.minimumWidth: 160
                    Layout.preferredHeight: 30
                    onTextEdited: UiDevices.wifi_form_password = text
                    // Accessibility sees the mask (the placeholder while empty), never the password:
                    // the field's own interface would give its text as its value. The item in its
                    // place is the focused one while the field has the keys.
                    Accessible.ignored: true
                    onActiveFocusChanged: if (activeFocus) AccessibleFocus.tell(password_spoken)
                    SpokenPassword {
                        id: password_spoken
                        objectName: "wifi_password_accessible"
                        anchors.fill: parent
                        caption: UiTexts.lbl_wifi_password
                        description: parent.displayText !== "" ? parent.displayText : parent.placeholderText
                        focused: parent.activeFocus
                        Accessible.role: Accessible.EditableText
                    }
                }
            }
        }

        Column {
            objectName: "wifi_button_area"
            width: column.width
            spacing: 37.8
            Item {
                width: parent.width
                height: 30
                PopupButton {
                    objectName: "wifi_connect_button"
                    tab_stop: true
                    return_presses: false
                    x: (parent.width - width) / 2
                    height: 30
                    text: UiTexts.btn_wifi_save
                    onClicked: form.connect_clicked()
                }
            }
            Item {
                width: parent.width
                height: 36
                PopupButton {
                    objectName: "wifi_close_button"
                    tab_stop: true
                    return_presses: false
                    x: (parent.width - width) / 2
                    width: Math.max(160, implicitWidth)
                    height: 36
                    text: UiTexts.btn_close
                    onClicked: form.cancel_clicked()
                }
            }
        }
    }
}
