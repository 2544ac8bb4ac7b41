import QtQuick
import Quorv

// The open popups of one owner, one slot per kind. open(kind, component) creates a fresh popup (a
// PopupFrame) with the owner as parent, closes the kind's open instance (with `exclusive`, every
// open popup), centres the new one in the window once, shows it, keeps it in the kind's slot and
// runs its start_up(); open_with(kind, component, properties) gives the new popup initial values;
// open_over(kind, component) leaves the other kinds' popups open under the new one.
// A popup that closes by itself (not through close()) leaves its slot and raises left(kind); kinds
// are otherwise independent. The keyboard focus goes back to where it was when a popup closes
// (PopupFocus).
//
//   PopupSlots { id: popups; owner: page; window_width: page.window_width; window_height: page.window_height }
//   Component { id: add_popup; AddWorkerPopup {} }
//   onClicked: popups.open("add", add_popup)
QtObject {
    id: slots

    // The parent of the popups; they are centred in the window whatever its place.
    required property Item owner
    required property real window_width
    required property real window_height
    // Opening a popup closes the popups of the other kinds too.
    property bool exclusive: false
    // The popups wait for the user's answer (a page's slots): while one is open, the questions the
    // user did not ask for wait for it, and so do the main window's popups that only report, unless
    // it says otherwise.
    property bool holds_reports: false
    // kind -> the open popup of that kind
    property var shown: ({})

    signal left(kind: string)

    function open(kind: string, component: Component): PopupFrame { return made(kind, component, {}, false) }

    // open() with initial values for the popup's properties, set once when it is made.
    function open_with(kind: string, component: Component, properties: var): PopupFrame {
        return made(kind, component, properties, false)
    }

    // open() over the popups open now, which stay open under it, with `exclusive` too.
    function open_over(kind: string, component: Component): PopupFrame { return made(kind, component, {}, true) }

    function made(kind: string, component: Component, properties: var, over: bool): PopupFrame {
        const popup = component.createObject(owner, Object.assign({ window_height: window_height }, properties))
        if (!popup) {
            console.error("Nie można utworzyć okna " + kind + ": " + component.errorString())
            return null
        }
        popup.window_height = Qt.binding(() => slots.window_height)
        // Before any other handler of closed(): a popup waiting for this one opens after the focus is back.
        PopupFocus.opening(popup, owner)
        popup.closed.connect(() => PopupFocus.closed(popup))
        const origin = owner.mapToItem(null, 0, 0)
        popup.x = window_width * 0.5 - popup.width * 0.5 - origin.x
        popup.y = window_height * 0.5 - popup.height * 0.5 - origin.y
        close(kind)
        if (exclusive && !over) {
            for (const other of Object.keys(shown)) close(other)
        }
        if (holds_reports) {
            const holds = popup.holds_reports
            const refusals = popup.holds_refusals
            MainWindow.page_popup_opened(holds, refusals)
            popup.closed.connect(() => MainWindow.page_popup_closed(holds, refusals))
        }
        popup.closed.connect(() => {
            // The slots may be gone already when the window closes.
            if (typeof shown !== "undefined" && shown && shown[kind] === popup) {
                delete shown[kind]
                slots.left(kind)
            }
        })
        popup.open()
        shown[kind] = popup
        popup.start_up()
        return popup
    }

    // Closes the kind's open popup, if any.
    function close(kind: string) {
        const popup = shown[kind]
        delete shown[kind]
        if (popup) popup.close()
    }

    function instance(kind: string): PopupFrame { return shown[kind] ? shown[kind] : null }

    // The kinds whose popup is open now.
    function open_kinds(): list<string> {
        const kinds = []
        for (const kind in shown) {
            if (shown[kind] && shown[kind].opened) kinds.push(kind)
        }
        return kinds
    }
}
