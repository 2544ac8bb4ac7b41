import QtQuick
import QtQuick.Controls
import Quorv

// A number line edit in its control frame (radius 4, 1 px border in the error colour while
// `flagged`, a typed key was refused or the text is refused, drawn over the edit). Typed characters
// other than 0-9, a decimal point and a comma are dropped; a `decimal` field takes one point or
// comma and refuses a second with the border. Pasted text is taken as it is. A text the field
// refuses (empty, no number, more than its member holds; in a whole-number field a point or comma
// or a fraction) stays shown, outlined, with the reason beside the frame, and is never handed on;
// the text of the value in force (an older file's "8h") is neither refused nor handed on again.
// The field shows `shown` until the user's first edit, then keeps what the user entered.
// A decimal field hands the whole text to `edited` on every edit. A whole-number field hands it on
// once the edit is left (Return, the focus moving to another control, the field hidden with its page
// or tab, the window closing; not another window taking the keys), so a number is never taken from
// the digits typed before a separator. A refused text left in either goes back to `shown`, the
// value in force.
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
    readonly property int refusal: edit.text === shown ? NumberRules.NotRefused : NumberRules.refusal(decimal, edit.text)
    readonly property bool text_refused: refusal !== NumberRules.NotRefused
    readonly property color border_color: flagged || refused || text_refused ? SchemeColors.error : "transparent"
    // The text was changed and not yet handed on or put back.
    property bool pending: false
    signal edited(string text)

    // Read from the text itself: `refusal` follows the text only after its edit notification.
    function refuses(text: string): bool { return NumberRules.refusal(decimal, text) !== NumberRules.NotRefused }
    function leave() {
        if (!pending) return
        pending = false
        if (refuses(edit.text)) edit.text = frame.shown
        else frame.edited(edit.text)
    }

    // Hidden with its page or tab, the field gives up the keys too: typing elsewhere must not reach it.
    onVisibleChanged: {
        if (visible) return
        edit.focus = false
        leave()
    }
    // Closing the window leaves the edit too (a popup taking the focus has left it already).
    Connections {
        target: frame.Window.window
        function onClosing() { frame.leave() }
    }

    width: 200
    height: 30

    TextField {
        id: edit
        property bool user_edited: false
        anchors.fill: parent
        text: frame.shown
        Accessible.name: frame.caption
        Accessible.description: frame.text_refused ? reason.text : ""
        Keys.onPressed: (event) => {
            if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier)) return
            const kept = text.slice(0, selectionStart) + text.slice(selectionEnd)
            const typed = NumberRules.typed_key(frame.decimal, kept, event.text)
            if (typed === NumberRules.Taken) return
            event.accepted = true
            if (typed === NumberRules.Refused) frame.refused = true
        }
        onActiveFocusChanged: {
            if (activeFocus) return
            frame.refused = false
            // Another window taking the keys leaves the edit as it is: the user comes back to it.
            if (focusReason !== Qt.ActiveWindowFocusReason) frame.leave()
        }
        onAccepted: frame.leave()
        onTextEdited: {
            if (!user_edited) {
                user_edited = true
                text = text  // the user's text from now on, not the member's
            }
            // Back to the value in force: nothing to store, nothing to put back.
            if (text === frame.shown) {
                frame.pending = false
                return
            }
            frame.pending = !frame.decimal || frame.refuses(text)
            if (!frame.pending) frame.edited(text)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: frame.border_color
    }
    Text {
        id: reason
        objectName: "refusal_reason"
        visible: frame.text_refused
        x: frame.width + 10
        anchors.verticalCenter: parent.verticalCenter
        text: frame.refusal === NumberRules.OutOfRange ? UiTexts.lbl_number_out_of_range
              : frame.refusal === NumberRules.NoNumber ? UiTexts.lbl_enter_number : UiTexts.lbl_whole_numbers_only
        color: SchemeColors.text
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
