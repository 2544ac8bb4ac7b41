import QtQuick
import QtQuick.Layouts
import Quorv

// The titled popup on the PopupFrame: the title strip, the content and the button row, 14 px in
// from the edges and 10 px apart, in the frame's scrolling column (see PopupFrame for the set-up,
// the keys, the height cap and start_up()).
//
//   title: string               the title strip's text, and what screen readers call the popup
//   (default) content           items stacked under the title, 10 px apart, in a ColumnLayout
//                               (Layout.fillWidth etc. apply; content_width is their full width);
//                               declare helpers that are not items (Connections) as properties
//   buttons: list<Item>         the button row, left to right, 10 px apart, centred; FlatButtons
//                               are 70 px or their caption wide unless given a width (half_width:
//                               two buttons share the row)
//   has_cancel: bool            appends PopupCancelButton (cancel_width wide) while UiTexts.btn_cancel
//                               is not empty; a click raises cancelled() and closes the popup; it
//                               is a Tab stop, pressed by Space, and by Return where Return accepts
//   keeps_cancel: bool          with has_cancel, the button stays, without a caption, while
//                               UiTexts.btn_cancel is empty
//   cancel_caption_width: real  the natural width of the Cancel caption (0 without the button)
//   title_width: real           the natural width of the title
PopupFrame {
    id: card

    property string title
    default property alias content: body.data
    property alias buttons: own_buttons.data
    property bool has_cancel: false
    property bool keeps_cancel: false
    readonly property real content_width: width - 28
    readonly property real half_width: (content_width - 10) / 2
    property real cancel_width: half_width
    readonly property real cancel_caption_width: cancel_loader.item ? (cancel_loader.item as PopupCancelButton).caption_width : 0
    readonly property real title_width: title_part.implicitWidth

    content_height: column.implicitHeight + 28
    spoken_title: title

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: card.content_width
        spacing: 10

        PopupTitle {
            id: title_part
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
                active: card.has_cancel && (card.keeps_cancel || UiTexts.btn_cancel !== "")
                visible: active
                width: card.cancel_width
                sourceComponent: PopupCancelButton { tab_stop: true }
                onLoaded: (item as PopupCancelButton).return_presses = Qt.binding(() => card.accept_on_return)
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
