import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The frame of every popup: a card (radius 8, clipped, with a drop shadow 4 px down) holding the
// title strip, the content and the button row, 14 px in from the edges and 10 px apart, all in one
// vertical scroll view. Modal; closed only by its own actions; destroyed once closed. PopupSlots
// opens it: a fresh instance per opening, centred in the window once, at most window_height - 40
// high (it follows the window's height, not its position).
//
//   width: real                 420 unless set
//   title: string               the title strip's text
//   (default) content           items stacked under the title, 10 px apart, in a ColumnLayout
//                               (Layout.fillWidth etc. apply; content_width is their full width);
//                               declare helpers that are not items (Connections) as properties
//   buttons: list<Item>         the button row, left to right, 10 px apart, centred; FlatButtons
//                               are 70 px or their caption wide unless given a width (half_width:
//                               two buttons share the row)
//   has_cancel: bool            appends PopupCancelButton (cancel_width wide) while UiTexts.btn_cancel
//                               is not empty; a click raises cancelled() and closes the popup
//   accept(), accepted()        accept() raises accepted(); the confirming button calls accept()
//   accept_on_return: bool      Return and Enter call accept() (and Delete with accept_on_delete)
//   escape_closes: bool         Escape closes the popup (default); it never accepts
//   escape_cancels: bool        Escape raises cancelled() first, as the Cancel button does
//   takes_focus: bool           the card takes the keyboard focus when opened (default)
//   window_height: real         set by PopupSlots
//   start_up()                  run by PopupSlots after opening: the keyboard focus goes to the card
Popup {
    id: card

    property string title
    default property alias content: body.data
    property alias buttons: own_buttons.data
    property bool has_cancel: false
    property bool accept_on_return: false
    property bool accept_on_delete: false
    property bool escape_closes: true
    property bool escape_cancels: false
    property bool takes_focus: true
    property real window_height: 900
    readonly property real content_width: width - 28
    readonly property real half_width: (content_width - 10) / 2
    property real cancel_width: half_width

    signal accepted()
    signal cancelled()

    function accept() { accepted() }
    function start_up() { if (takes_focus) form.forceActiveFocus() }

    width: 420
    height: Math.min(form.implicitHeight, window_height - 40)
    padding: 0
    modal: true
    focus: takes_focus
    closePolicy: Popup.NoAutoClose
    Overlay.modal: Item {}
    onClosed: destroy()

    background: CardBody {}

    ScrollView {
        anchors.fill: parent
        clip: true
        contentWidth: card.width
        contentHeight: form.implicitHeight
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        FocusScope {
            id: form
            width: card.width
            implicitHeight: column.implicitHeight + 28
            height: implicitHeight
            Keys.onPressed: (event) => {
                const accept_key = (card.accept_on_return && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter))
                                   || (card.accept_on_delete && event.key === Qt.Key_Delete)
                if (event.key === Qt.Key_Escape && card.escape_closes) {
                    if (card.escape_cancels) card.cancelled()
                    card.close()
                }
                else if (accept_key) card.accept()
                else { event.accepted = false; return }
                event.accepted = true
            }

            ColumnLayout {
                id: column
                x: 14
                y: 14
                width: card.content_width
                spacing: 10

                PopupTitle {
                    title: card.title
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                }
                ColumnLayout {
                    id: body
                    visible: children.length > 0
                    width: card.content_width
                    spacing: 10
                    Layout.fillWidth: true
                }
                Row {
                    objectName: "button_row"
                    visible: own_buttons.children.length > 0 || cancel_loader.active
                    spacing: own_buttons.width > 0 && cancel_loader.active ? 10 : 0
                    Layout.alignment: Qt.AlignHCenter
                    Row {
                        id: own_buttons
                        spacing: 10
                    }
                    Loader {
                        id: cancel_loader
                        active: card.has_cancel && UiTexts.btn_cancel !== ""
                        visible: active
                        width: card.cancel_width
                        sourceComponent: PopupCancelButton {}
                    }
                    Connections {
                        target: cancel_loader.item
                        function onClicked() {
                            card.cancelled()
                            card.close()
                        }
                    }
                }
            }
        }
    }
}
