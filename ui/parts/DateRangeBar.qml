import QtQuick
import QtQuick.Layouts
import Quorv

// The date bar at the foot of the events and reports pages: the shared range (UiEvents.start_date
// to end_date, in the settings' date format), each end's button opening its date picker in the
// page's popups (open_picker(kind), kind "start" or "end"), and the three presets. A picker's
// Choose raises chosen(kind, date); the page stores the date and closes that picker. A preset
// button raises preset(range), range the name of the globals' callback that sets it: "range_all",
// "range_previous_month" or "range_current_month".
ActionPanel {
    id: bar

    required property PopupSlots popups
    signal chosen(string kind, var date)
    signal preset(string range)

    function open_picker(kind: string) { bar.popups.open(kind, kind === "start" ? start_picker : end_picker) }

    filling: true
    Layout.bottomMargin: 15

    Component {
        id: start_picker
        CalendarPopup {
            date: UiEvents.start_date
            onChosen: (date) => bar.chosen("start", date)
        }
    }
    Component {
        id: end_picker
        CalendarPopup {
            date: UiEvents.end_date
            onChosen: (date) => bar.chosen("end", date)
        }
    }

    BarLabel { text: UiTexts.lbl_events_from }
    BarButton {
        objectName: "start_date_button"
        text: UiFormat.date_text(UiEvents.start_date, UiSettings.date_format)
        onClicked: bar.open_picker("start")
    }
    BarLabel { text: UiTexts.lbl_to }
    BarButton {
        objectName: "end_date_button"
        text: UiFormat.date_text(UiEvents.end_date, UiSettings.date_format)
        onClicked: bar.open_picker("end")
    }
    Item { Layout.preferredWidth: 10; Layout.minimumWidth: 10; Layout.maximumWidth: 10 }
    BarLabel { text: UiTexts.lbl_choose_range }
    BarButton {
        objectName: "range_all_button"
        text: UiTexts.lbl_all
        onClicked: bar.preset("range_all")
    }
    BarButton {
        objectName: "range_previous_month_button"
        text: UiTexts.lbl_prev_month
        onClicked: bar.preset("range_previous_month")
    }
    BarButton {
        objectName: "range_current_month_button"
        text: UiTexts.lbl_current_month
        onClicked: bar.preset("range_current_month")
    }
}
