import QtQuick
import QtQuick.Controls
import Quorv

// A number line edit in its control frame (radius 4, 1 px border in the error colour while
// `flagged` or a typed key was refused, drawn over the edit). Typed characters other than 0-9 are
// dropped; a typed decimal point or comma is taken once by a `decimal` field and refused, with the
// border, by any other, so it never joins the digits around it. Pasted text is taken as it is. The
// field shows `shown` until the user's first edit, then keeps what the user entered; every edit
// hands the whole text to `edited`.
Item {
    id: frame

    property string shown
    // The field's name to screen readers: its row's caption.
    property string caption
    property bool flagged: false
    property bool decimal: false
    // A typed key was refused; the outline stays, over the digits typed after it, until the field
    // loses the focus.
    property bool refused: false
    property alias field: edit
    readonly property color border_color: flagged || refused ? SchemeColors.error : "transparent"
    signal edited(string text)

    width: 200
    height: 30

    TextField {
        id: edit
        property bool user_edited: false
        anchors.fill: parent
        text: frame.shown
        Accessible.name: frame.caption
        Keys.onPressed: (event) => {
            if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier)) return
            const kept = text.slice(0, selectionStart) + text.slice(selectionEnd)
            const typed = NumberRules.typed_key(frame.decimal, kept, event.text)
            if (typed === NumberRules.Taken) return
            event.accepted = true
            if (typed === NumberRules.Refused) frame.refused = true
        }
        onActiveFocusChanged: if (!activeFocus) frame.refused = false
        onTextEdited: {
            if (!user_edited) {
                user_edited = true
                text = text  // the user's text from now on, not the member's
            }
            frame.edited(text)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: frame.border_color
    }
}
