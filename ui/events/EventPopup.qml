import QtQuick
import QtQuick.Layouts
import Quorv

// The shared form of the add and edit event popups: the four rows of the kind (kind_rows), the
// date and time rows and the confirming button, with Cancel. Return confirms; Escape only closes.
CardPopup {
    id: event_popup
    property string confirm_text
    property alias kind_rows: kind_column.data
    readonly property alias date_row: date_row
    readonly property alias time_row: time_row
    readonly property alias confirm_button: confirm_button
    // What the rows give their fields: the column less the caption and its gap.
    readonly property real field_width: content_width - 110
    // The event as it stands is a stored one: told under the form until the next attempt.
    property bool duplicate: false

    has_cancel: true
    accept_on_return: true

    // The event's date-time text, or "" when the hour or minute is refused: an empty field sets its
    // error flag (every attempt sets both anew); a value out of range is refused without a sign.
    function date_time_text(): string {
        duplicate = false
        time_row.hour_error = time_row.hour === ""
        time_row.minute_error = time_row.minute === ""
        if (time_row.hour_error || time_row.minute_error) return ""
        const hour = Math.trunc(Number(time_row.hour) || 0)
        const minute = Math.trunc(Number(time_row.minute) || 0)
        if (hour > 23 || minute > 59) return ""
        return UiEvents.iso_datetime_text(date_row.year_index, date_row.month_index, date_row.day, hour, minute, 0)
    }
    function clear_time_errors() {
        time_row.hour_error = false
        time_row.minute_error = false
        duplicate = false
    }
    // Refuses an event equal to a stored one other than the edited one (edited_id "" when adding),
    // outlining its time.
    function refused_as_stored(tag: string, code: string, date_time: string, edited_id: string): bool {
        duplicate = UiEvents.event_exists(tag, code, date_time, edited_id)
        time_row.hour_error = duplicate
        time_row.minute_error = duplicate
        return duplicate
    }

    buttons: FlatButton {
        id: confirm_button
        objectName: "confirm_button"
        tab_stop: true
        text: event_popup.confirm_text
        width: event_popup.half_width
        onClicked: event_popup.accept()
    }

    Item { Layout.preferredHeight: 10 }
    ColumnLayout {
        spacing: 10
        Layout.fillWidth: true
        ColumnLayout {
            id: kind_column
            spacing: 10
            Layout.fillWidth: true
        }
        EventDateRow {
            id: date_row
            onConfirmed: event_popup.accept()
            field_width: event_popup.field_width
        }
        EventTimeRow {
            id: time_row
            hour_field.focus: true  // the first text field: typing starts here at once
            field_width: event_popup.field_width
        }
        Text {
            objectName: "duplicate_text"
            visible: event_popup.duplicate
            text: UiTexts.lbl_event_exists
            color: SchemeColors.error
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Item { Layout.preferredHeight: 10 }
}
