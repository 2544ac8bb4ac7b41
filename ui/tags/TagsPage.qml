import QtQuick
import QtQuick.Layouts
import Quorv

// The RFID tags view: the tags table, the Delete/Assign/Unassign bar and the filter bar. It opens
// the assign popup, and the delete confirmation and refusal popups when the database worker asks
// for them; one instance of each kind at most, the kinds independent.
PageView {
    id: page
    readonly property alias table: table
    focus_rest: table.key_scope
    readonly property alias filter_field: filter_panel.field

    // The selected row of the table (null when none).
    SelectedRow {
        id: selection
        rows: UiTags.visible_tags
        index: UiTags.selected_tag_index
    }
    readonly property var selected_row: selection.valid ? selection.row : null

    PopupSlots {
        id: popups
        owner: page
        window_width: page.window_width
        window_height: page.window_height
        holds_reports: true
    }
    Component { id: assign_popup; AssignTagPopup {} }
    Component { id: delete_popup; DeleteTagPopup {} }
    Component { id: blocked_popup; TagDeleteBlockedPopup {} }
    ChangeWatch {
        value: UiTags.delete_confirm_tick
        onReact: popups.open("delete", delete_popup)
    }
    ChangeWatch {
        value: UiTags.delete_refused_tick
        onReact: popups.open("blocked", blocked_popup)
    }

    function on_assign_clicked() {
        UiTags.assign_tag_text = selected_row.tag
        popups.open_with("assign", assign_popup, { list_read: UiTags.shown_tags_read })
    }
    function on_filter_edited(text: string) {
        UiTags.tags_filter = text
        UiTags.filter_tags(text)
        UiTags.selected_tag_index = 0
        table.show_current_row()
    }

    ColumnLayout {
        width: page.width - 10
        height: page.height
        spacing: 0

        TagsTable {
            id: table
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 400
            Layout.minimumHeight: 200
            rows: UiTags.visible_tags
            tag_header: UiTexts.col_tag
            worker_header: UiTexts.col_tag_assigned
            onSort_ascending_requested: (column) => UiTags.sort_tags(column, true)
            onSort_descending_requested: (column) => UiTags.sort_tags(column, false)
            onRow_chosen: (row) => UiTags.selected_tag_index = row
            Binding on current_row { value: UiTags.selected_tag_index }
            row_shown_tick: UiTags.selected_tag_index_shown_tick
        }

        ActionPanel {
            BarButton {
                objectName: "delete_button"
                text: UiTexts.btn_delete
                enabled: page.selected_row !== null && !page.selected_row.has_events
                // A free tag goes at once.
                readonly property bool acts_at_once: true
                onClicked: UiTags.check_and_delete_tag(page.selected_row.tag)
            }
            BarButton {
                objectName: "assign_button"
                text: UiTexts.btn_assign
                enabled: page.selected_row !== null && page.selected_row.worker === ""
                onClicked: page.on_assign_clicked()
            }
            BarButton {
                objectName: "unassign_button"
                text: UiTexts.btn_unassign
                enabled: page.selected_row !== null && page.selected_row.worker !== ""
                readonly property bool acts_at_once: true
                onClicked: UiTags.unassign_tag(page.selected_row.tag)
            }
        }

        FilterPanel {
            id: filter_panel
            text: UiTags.tags_filter
            onEdited: (text) => page.on_filter_edited(text)
        }
    }
}
