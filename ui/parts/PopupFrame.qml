import QtQuick
import QtQuick.Controls
import Quorv

// The frame of every popup: a modal card (CardBody) that dims nothing, closes only by its own
// actions and is destroyed once closed. PopupSlots opens it: a fresh instance per opening, centred
// in the window once, then start_up(). Its content scrolls vertically inside a focus scope that
// takes the keys; the frame is as high as the content, at most window_height - 40 (it follows the
// window's height, not its position), unless given a height of its own. While open it holds the
// keyboard focus, so no key reaches the view behind it. While the list of a PopupCombo in it is
// open, the list, not the frame, is modal: a modal frame takes every wheel event off the list,
// which then never scrolls.
//
//   width: real                 420 unless set
//   (default) scrolled          the items that scroll, in the focus scope (frame width wide)
//   content_height: real        their height, which the frame scrolls
//   overlay: list<Item>         items over the whole frame that do not scroll
//   accept(), accepted()        accept() raises accepted()
//   accept_on_return: bool      Return and Enter call accept() (and Delete with accept_on_delete)
//   escape_closes: bool         Escape closes the popup (default); it never accepts
//   escape_cancels: bool        Escape raises cancelled() first
//   window_height: real         set by PopupSlots
//   start_up(), started_up()    run by PopupSlots after opening: the focus goes to the scope, then
//                               started_up() is raised
//   take_keys()                 the focus goes to the scope again (after an overlay had it)
//   holds_reports: bool         opened by a page's slots that hold reports, the main window's
//                               results wait for it to close (default); false where its own results
//                               must show over it (the questions the user did not ask for
//                               wait all the same)
//   holds_refusals: bool        with holds_reports, the popup that tells refused changes waits for
//                               it too (default); false where the user tries such a change again
//   spoken_title: string        what screen readers call the popup's content, which holds the focus
//                               while no control in it does (CardPopup: its title)
//   focus_to_rest: bool         set before it closes where its answer replaced what the opener acts
//                               on: the focus goes to the page's table, not back to the opener
Popup {
    id: frame

    default property alias scrolled: scope.data
    property alias overlay: overlay_items.data
    property real content_height: 0
    property bool accept_on_return: false
    property bool accept_on_delete: false
    property bool escape_closes: true
    property bool escape_cancels: false
    property real window_height: 900
    property bool holds_reports: true
    property bool holds_refusals: true
    property string spoken_title
    property bool focus_to_rest: false

    signal accepted()
    signal cancelled()
    signal started_up()

    function accept() { accepted() }
    function start_up() {
        take_keys()
        started_up()
    }
    function take_keys() { scope.forceActiveFocus() }
    function holds_open_list(item: Item): bool {
        const children = item.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child instanceof PopupCombo ? (child as PopupCombo).popup.visible : holds_open_list(child)) return true
        }
        return false
    }

    width: 420
    height: Math.min(content_height, window_height - 40)
    padding: 0
    modal: !holds_open_list(contentItem)
    focus: true
    closePolicy: Popup.NoAutoClose
    Overlay.modal: Item {}
    onClosed: destroy()

    background: CardBody {}

    ScrollView {
        anchors.fill: parent
        Accessible.name: frame.spoken_title
        clip: true
        contentWidth: frame.width
        contentHeight: frame.content_height
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        FocusScope {
            id: scope
            width: frame.width
            height: frame.content_height
            Keys.onPressed: (event) => {
                const accept_key = (frame.accept_on_return && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter))
                                   || (frame.accept_on_delete && event.key === Qt.Key_Delete)
                if (event.key === Qt.Key_Escape && frame.escape_closes) {
                    if (frame.escape_cancels) frame.cancelled()
                    frame.close()
                }
                else if (accept_key) frame.accept()
                else { event.accepted = false; return }
                event.accepted = true
            }
        }
    }
    Item {
        id: overlay_items
        anchors.fill: parent
    }
}
