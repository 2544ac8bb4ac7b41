pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorv

// The date picker: the selected date, a year (2000-2099) and a month selector, a Monday-first grid
// of six weeks, Choose and Cancel. It starts from `date`, follows it while open, and raises
// chosen(Date) on Choose or Return; the instance's handler writes the date, closes and refreshes.
// Cancel and Escape only close. The grid holds the keys at opening: the arrows move the selected
// day by a day or a week, into the next or previous month as needed.
CardPopup {
    id: picker
    required property var date
    property int shown_year: date.year
    property int shown_month: date.month
    property int selected_day: date.day
    property int selected_month: date.month
    property int selected_year: date.year
    readonly property int month_days: UiCalendar.days_in_month(shown_year, shown_month)
    readonly property int first_weekday: UiCalendar.first_weekday_of_month(shown_year, shown_month)
    readonly property var year_model: {
        const years = []
        for (let y = 2000; y <= 2099; ++y) years.push(String(y))
        return years
    }
    // A 13th month name would write month 13 into the range.
    readonly property var month_model: {
        const names = []
        const all = UiTexts.month_names
        for (let i = 0; i < all.length && i < 12; ++i) names.push(all[i])
        return names
    }
    readonly property bool grid_focused: week_rows.activeFocus
    signal chosen(var date)

    title: UiTexts.lbl_select_date
    has_cancel: UiTexts.btn_cancel !== ""
    accept_on_return: true
    onAccepted: chosen(UiCalendar.make_date(selected_day, selected_month, selected_year))

    // The selection moves into the shown month, its day cut to the month's length.
    function sync_selection_to_view() {
        selected_month = shown_month
        selected_year = shown_year
        selected_day = Math.min(selected_day, month_days)
    }
    function select_day(day: int) {
        selected_day = day
        selected_month = shown_month
        selected_year = shown_year
    }
    function move_selection(days: int) {
        const to = UiCalendar.shifted_date(selected_day, selected_month, selected_year, days)
        shown_year = to.year
        shown_month = to.month
        select_day(to.day)
    }
    function show_date() {
        shown_year = date.year
        shown_month = date.month
        selected_day = date.day
        selected_month = date.month
        selected_year = date.year
    }

    // Whoever writes the bound date, the view and the selection follow it.
    onDateChanged: show_date()

    buttons: FlatButton {
        objectName: "confirm_button"
        text: UiTexts.btn_choose
        width: picker.half_width
        tab_stop: true
        onClicked: picker.accept()
    }

    PopupGap {}
    Text {
        id: date_line
        objectName: "date_line"
        text: UiCalendar.date_line(picker.selected_day, picker.selected_month, picker.selected_year, UiSettings.date_format)
        font.pixelSize: 17
        font.weight: 700
        color: SchemeColors.text
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PopupGap {}
    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        PopupCombo {
            id: year_box
            objectName: "year_box"
            model: picker.year_model
            currentIndex: picker.shown_year - 2000
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 160
            Layout.minimumHeight: 32
            // Opened with the shown year in the middle, the years before it above.
            popup.onOpened: (popup.contentItem as ListView).positionViewAtIndex(currentIndex, ListView.Center)
            onActivated: (index) => {
                picker.shown_year = index + 2000
                picker.sync_selection_to_view()
                currentIndex = Qt.binding(() => picker.shown_year - 2000)
            }
            onConfirmed: picker.accept()
        }
        PopupCombo {
            id: month_box
            objectName: "month_box"
            model: picker.month_model
            currentIndex: picker.shown_month - 1
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 160
            Layout.minimumHeight: 32
            onActivated: (index) => {
                picker.shown_month = index + 1
                picker.sync_selection_to_view()
                currentIndex = Qt.binding(() => picker.shown_month - 1)
            }
            onConfirmed: picker.accept()
        }
    }
    ColumnLayout {
        spacing: 4
        Layout.fillWidth: true
        RowLayout {
            spacing: 0
            Layout.fillWidth: true
            Repeater {
                model: UiTexts.day_short_names
                CalendarWeekdayLabel {
                    required property string modelData
                    text: modelData
                }
            }
        }
        Column {
            id: week_rows
            objectName: "week_rows"
            spacing: 2
            focus: true
            activeFocusOnTab: true
            Layout.fillWidth: true
            Accessible.role: Accessible.Table
            Accessible.name: date_line.text
            Accessible.focusable: true
            Accessible.focused: activeFocus
            Keys.onPressed: (event) => {
                const steps = { [Qt.Key_Left]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: -7, [Qt.Key_Down]: 7 }
                if (!(event.key in steps)) return
                event.accepted = true
                picker.move_selection(steps[event.key])
            }
            Repeater {
                model: 6
                CalendarWeekRow {
                    popup: picker
                    width: picker.content_width
                }
            }
        }
    }
    PopupGap {}
}
