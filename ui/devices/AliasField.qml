import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The alias row of the alias popup: label and field. Typing stops at 32 characters; a paste may
// bring more.
RowLayout {
    id: row
    property string alias
    property bool waiting
    signal edited(string text)

    spacing: 10
    PopupText {
        text: UiTexts.lbl_alias
        verticalAlignment: Text.AlignVCenter
        Layout.fillHeight: true
    }
    Item { Layout.fillWidth: true }
    TextField {
        id: field
        objectName: "alias_field"
        focus: true  // typing starts here at once
        Layout.preferredWidth: 280
        Layout.preferredHeight: 30
        text: row.alias
        placeholderText: UiTexts.placeholder_alias
        Accessible.name: UiTexts.lbl_alias
        enabled: !row.waiting
        onTextEdited: row.edited(text)
        property TextLength length: TextLength {}
        Keys.onPressed: (event) => {
            const typing = event.text.length > 0 && event.text >= " " && event.text !== "\u007f"
                           && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            // Typing over a selection replaces it.
            if (typing && length.graphemes(text) - length.graphemes(selectedText) >= 32) event.accepted = true
        }
    }
}
