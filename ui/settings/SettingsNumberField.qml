import QtQuick
import QtQuick.Controls
import Quorv

// A number line edit in its control frame (radius 4, 1 px border in the error colour while
// `flagged`, drawn over the edit). Typed characters other than 0-9 are refused; pasted text is taken as it is. The field
// shows `shown` until the user's first edit, then keeps what the user entered; every edit hands the
// whole text to `edited`.
Item {
    id: frame

    property string shown
    // The field's name to screen readers: its row's caption.
    property string caption
    property bool flagged: false
    property alias field: edit
    readonly property color border_color: flagged ? SchemeColors.error : "transparent"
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
            const typed = event.text
            if (typed.length === 1 && typed >= " " && typed !== "\u007f" && (typed < "0" || typed > "9")
                && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier)))
                event.accepted = true
        }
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
