import QtQuick
import QtQuick.Layouts
import Quorv

// The about view: the maker's logo, the product line, the running version, the vendor's
// contact rows and a link box that opens the vendor's web site. Reads only; sends nothing.
PageView {
    id: page

    readonly property color link_color: "#1A6FCF"

    implicitWidth: 40 + Math.max(300, column.widest_text)
    implicitHeight: column.implicitHeight + 40

    component PageText: Text {
        Layout.fillWidth: true
        Layout.minimumHeight: implicitHeight
        horizontalAlignment: Text.AlignHCenter
        color: SchemeColors.text
        wrapMode: Text.NoWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    component Gap: Item {
        required property real size
        Layout.preferredHeight: size
        Layout.minimumHeight: size
        Layout.maximumHeight: size
    }

    ColumnLayout {
        id: column
        objectName: "about_column"
        x: 20
        y: 20
        width: page.width - 40
        height: page.height - 40
        spacing: 8

        readonly property real widest_text: Math.max(title.implicitWidth, version.implicitWidth, maker.implicitWidth,
                                                     company.implicitWidth, address.implicitWidth,
                                                     contact.implicitWidth, phone.implicitWidth, email.implicitWidth,
                                                     web.implicitWidth)

        // Only the logo row gives up height on a page too low for its content.
        Item {
            id: logo_row
            Layout.fillWidth: true
            Layout.preferredHeight: 300 * 130 / 620
            Layout.minimumHeight: 0
            Image {
                objectName: "about_logo"
                x: (logo_row.width - width) / 2 > 0 ? (logo_row.width - width) / 2 : 0
                width: 300
                height: logo_row.height
                source: "qrc:/Quorv/ui/icons/about_logo.png"
                fillMode: Image.PreserveAspectFit
                smooth: true
                Accessible.role: Accessible.Graphic
            }
        }
        Gap { size: 6 }
        PageText { id: title; objectName: "about_title"; text: "System Ewidencji Czasu Pracy"; font.pixelSize: 16; font.weight: 700 }
        PageText {
            id: version
            objectName: "about_version"
            text: UiTexts.about_version_prefix + UiUpdate.app_version
            color: SchemeColors.neutral
        }
        Gap { size: 10 }
        PageText { id: maker; text: "Producent Rejestratorów Czasu Pracy"; font.weight: 700 }
        PageText { id: company; objectName: "about_company"; text: CompanyContact.company_name }
        PageText { id: address; objectName: "about_address"; text: CompanyContact.address }
        Gap { size: 6 }
        PageText { id: contact; text: "Kontakt"; font.weight: 700 }
        PageText { id: phone; objectName: "about_phone"; text: "Tel: " + CompanyContact.phone }
        PageText { id: email; objectName: "about_email"; text: "E-mail: " + CompanyContact.email }
        PageText { id: web; objectName: "about_web"; text: "WWW: " + CompanyContact.website_text }
        Gap { size: 10 }
        Item {
            id: link_row
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            Layout.minimumHeight: 36
            Rectangle {
                id: link_box
                objectName: "about_link_box"
                x: (link_row.width - width) / 2 > 0 ? (link_row.width - width) / 2 : 0
                width: 300
                height: 36
                radius: 4
                border.width: activeFocus ? 2 : 1
                border.color: activeFocus ? UiStyle.accent_background : SchemeColors.neutral
                // A button to screen readers, which can press it, and a Tab stop pressed by Space.
                activeFocusOnTab: true
                Keys.forwardTo: [link_keys]
                Accessible.role: Accessible.Button
                Accessible.name: caption.text + address_text.text
                Accessible.focusable: true
                Accessible.focused: activeFocus
                Accessible.onPressAction: CompanyContact.open_website()
                color: link_area.pressed || link_keys.held ? Qt.darker(UiStyle.control_background, 1.2)
                     : link_area.containsMouse ? Qt.darker(UiStyle.control_background, 1.06)
                     : UiStyle.control_background
                Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }

                MouseArea {
                    id: link_area
                    objectName: "about_link_area"
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: CompanyContact.open_website()
                }
                // Caption and address centred as one run; no gap of their own.
                Row {
                    readonly property real free: 288 - caption.implicitWidth - address_text.implicitWidth
                    x: 6 + (free > 0 ? free / 2 : 0)
                    y: 6
                    height: 24
                    Text {
                        id: caption
                        objectName: "about_link_caption"
                        height: 24
                        verticalAlignment: Text.AlignVCenter
                        text: "Przejdź na stronę "
                        font.pixelSize: 13
                        color: SchemeColors.text
                        Accessible.ignored: true
                    }
                    Item {
                        width: address_text.implicitWidth
                        height: 24
                        readonly property real text_top: 24 > address_text.implicitHeight + 2
                                                    ? (22 - address_text.implicitHeight) / 2 : 0
                        Text {
                            id: address_text
                            objectName: "about_link_address"
                            y: parent.text_top
                            text: CompanyContact.website_text
                            font.pixelSize: 13
                            color: page.link_color
                            Accessible.ignored: true
                        }
                        Rectangle {
                            objectName: "about_link_underline"
                            y: parent.text_top + address_text.implicitHeight + 1
                            width: address_text.implicitWidth
                            height: 1
                            color: page.link_color
                        }
                    }
                }
                ButtonKeys {
                    id: link_keys
                    return_presses: false
                    onActivated: CompanyContact.open_website()
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
