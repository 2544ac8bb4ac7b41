import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The time row of the event forms: hour and minute fields of at most two digits ("GG", "MM") with a
// colon between them; a field's frame turns the error colour while its error flag is set.
EventFormRow {
    id: row
    property string start_hour
    property string start_minute
    property bool hour_error: false
    property bool minute_error: false
    readonly property alias hour: hour_field.text
    readonly property alias minute: minute_field.text
    readonly property alias hour_field: hour_field
    readonly property alias minute_field: minute_field
    readonly property real time_field_width: (field_width - 12) / 2

    // The last texts the two-digit rule accepted.
    property string last_hour: start_hour
    property string last_minute: start_minute

    label: UiTexts.lbl_hour

    function set_time(hour_text: string, minute_text: string) {
        hour_field.text = hour_text
        minute_field.text = minute_text
        last_hour = hour_text
        last_minute = minute_text
    }

    component TimeField: TextField {
        property bool error: false
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        // Typing replaces the digits the field is entered with.
        onActiveFocusChanged: if (activeFocus) selectAll()
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: 4
            border.width: 1
            border.color: parent.error ? SchemeColors.error : "#00000000"
        }
    }

    Item {
        Layout.minimumWidth: row.field_width
        Layout.maximumWidth: row.field_width
        Layout.preferredHeight: 30
        TimeField {
            id: hour_field
            objectName: "hour_field"
            width: row.time_field_width
            height: 30
            placeholderText: "GG"
            Accessible.name: row.label + " " + placeholderText
            text: row.start_hour
            error: row.hour_error
            onTextEdited: {
                if (text.length > 2) text = row.last_hour
                else row.last_hour = text
            }
        }
        PopupText {
            x: row.time_field_width
            y: (30 - height) / 2
            width: 12
            text: ":"
            font.pointSize: 16  // 21.333 px
            horizontalAlignment: Text.AlignHCenter
        }
        TimeField {
            id: minute_field
            objectName: "minute_field"
            x: row.time_field_width + 12
            width: row.time_field_width
            height: 30
            placeholderText: "MM"
            Accessible.name: row.label + " " + placeholderText
            text: row.start_minute
            error: row.minute_error
            onTextEdited: {
                if (text.length > 2) text = row.last_minute
                else row.last_minute = text
            }
        }
    }
}
