import QtQuick
import QtTest
import Quorv

TestCase {
    name: "Globals"
    width: 400
    height: 400
    when: windowShown

    ListView {
        id: tagList
        anchors.fill: parent
        model: UiTags.all_tags
        delegate: Text { text: model.tag + " " + model.worker; font.weight: model.has_events ? 700 : 400 }
    }

    function test_texts() {
        compare(UiTexts.btn_cancel, "Anuluj")
        compare(UiTexts.nav_connected_devices, "Podłączone urządzenia: ")
        compare(UiTexts.month_names.length, 12)
        compare(UiTexts.event_type_codes[4], "NA")
    }

    function test_defaults_and_enum() {
        compare(UiUpdate.app_version, "0.1.0")
        compare(UiFirmware.has_download_stage, true)
        compare(UiTags.selected_tag_index, -1)
        compare(Page.Events, 2)
    }

    function test_callbacks_reach_cpp() {
        compare(UiEvents.shorten_label("Kowalski"), "Kow…")
        const tick = UiTags.delete_confirm_tick
        UiTags.check_and_delete_tag("00FF00FF00")
        compare(UiTags.delete_confirm_tag, "00FF00FF00")
        compare(UiTags.delete_confirm_tick, tick + 1)
        UiReports.confirm_worker_selection([1, 0, 1])
        compare(UiReports.report_workers_text, "2 of 3")
        compare(UiWorkers.check_worker_form("x"), "")  // no handler: the empty text
    }

    function test_dates_through_both_globals() {
        let date = UiEvents.start_date
        compare(date.day, 1)
        compare(date.year, 2024)
        date.day = 15
        date.month = 3
        UiReports.start_date = date
        compare(UiEvents.start_date.day, 15)
        compare(UiFormat.date_text(UiEvents.start_date, 1), "2024-03-15")
        compare(UiFormat.date_text(UiReports.start_date, 0), "15-03-2024")
    }

    function test_row_model() {
        compare(UiTags.all_tags.count, 2)
        compare(tagList.count, 2)
        compare(UiTags.all_tags.get(0).worker, "Anna Nowak")
        compare(UiTags.all_tags.get(0).has_events, true)
        compare(UiTags.all_tags.get(7).tag, "")
        tryVerify(() => tagList.itemAtIndex(0) !== null)
        compare(tagList.itemAtIndex(0).text, "00AB12CD34 Anna Nowak")
    }

    function test_lists_of_numbers_and_texts() {
        UiEvents.worker_names = ["Anna Nowak", "Jan Kowalski"]
        UiEvents.selected_workers = [0, 0]
        let chosen = UiReports.selected_workers
        chosen[1] = 1
        UiReports.selected_workers = chosen
        compare(UiEvents.selected_workers[1], 1)
        compare(UiReports.worker_names[1], "Jan Kowalski")
        UiEvents.selected_workers[0] = 1
        compare(UiEvents.selected_workers[0], 1)
    }
}
