import QtQuick
import QtQuick.Controls

// A data table: a header of sortable column captions over a list that builds rows only for the
// visible range; the header scrolls sideways with the rows. All columns but the last have fixed widths; the last takes the rest, at least
// `last_column_min_width`. The rows are `row_delegate` instances (DataTableRow based).
Item {
    id: table
    property alias rows: list.model
    property Component row_delegate
    property var titles: []
    property var fixed_widths: []
    property real last_column_min_width: 100
    property int current_row: -1
    // Raised when the program chooses a row anew: the current row is brought into view then.
    property int row_shown_tick: 0
    // The row screen readers take as focused while the table holds the keys: the current one, else
    // the first.
    readonly property int focused_row: current_row >= 0 || list.count === 0 ? current_row : 0
    readonly property alias list: list
    readonly property alias key_scope: key_scope

    signal sort_ascending_requested(int column)
    signal sort_descending_requested(int column)
    // The user clicked a row or moved to one with the keys (also the one already current).
    signal row_chosen(int row)

    readonly property real rows_min_width: fixed_widths.reduce((sum, w) => sum + w, 0) + last_column_min_width
    readonly property real content_width: Math.max(width, rows_min_width)

    function column_x(k) {
        let x = 0
        for (let i = 0; i < k && i < fixed_widths.length; ++i) x += fixed_widths[i]
        return x
    }
    function column_width(k) {
        if (k < fixed_widths.length) return fixed_widths[k]
        return Math.max(last_column_min_width, width - column_x(k))
    }
    function clamp_row(i) { return Math.max(0, Math.min(list.count - 1, i)) }
    function set_current_row(i) {
        current_row = clamp_row(i)
        ensure_row_visible(current_row)
        row_chosen(current_row)
    }
    // Scrolls sideways so that column k is in view (a header cell reached by Tab).
    function show_column(k) {
        const left = column_x(k)
        const right = left + column_width(k)
        if (left < list.contentX) list.contentX = left
        else if (right > list.contentX + list.width)
            list.contentX = Math.min(left, Math.max(0, content_width - list.width))
    }
    // A header cell reached by Tab slides the table to its column; once the focus has left the
    // header (to the rows or past the table), the table shows its first column again.
    property bool slid_by_header: false
    function header_focused(k) {
        show_column(k)
        slid_by_header = true
    }
    function header_holds_focus() {
        for (let i = 0; i < header.children.length; ++i)
            if (header.children[i].activeFocus) return true
        return false
    }
    Connections {
        target: table.Window.window
        function onActiveFocusItemChanged() {
            if (!table.slid_by_header || table.header_holds_focus()) return
            table.slid_by_header = false
            list.contentX = 0
        }
    }
    // Brings the row wholly into view using the rows' real heights.
    function ensure_row_visible(i) { list.positionViewAtIndex(i, ListView.Contain) }
    // Only the keys and the program's own choice of a row scroll to it: a click, a sort, the
    // selection following its row into new rows and a change of the rows leave the list where it is.
    function show_current_row() {
        if (current_row >= 0 && current_row < list.count) ensure_row_visible(current_row)
    }
    onRow_shown_tickChanged: show_current_row()
    // The row is current before the table takes the keys, so screen readers hear only the row clicked.
    function row_clicked(i) {
        current_row = i
        key_scope.forceActiveFocus()
        row_chosen(i)
    }
    // New rows send the list back to its top, and it tells its count then, changed or not: it is
    // put back where it was, as far as the new rows reach.
    QtObject {
        id: kept_place
        property bool taken: false
        property real top: 0
        function take() {
            top = list.contentY
            taken = true
        }
        function put_back() {
            if (!taken) return
            const bottom = list.originY + Math.max(0, list.contentHeight - list.height)
            list.contentY = Math.max(list.originY, Math.min(top, bottom))
        }
    }
    Connections {
        target: list.model
        function onModelAboutToBeReset() { kept_place.take() }
    }
    QtObject {
        id: sort_state
        property int column: -1
        property bool ascending: true
    }
    // The sorted rows replace the shown ones at once, in as many rows.
    function sort_by_column(c) {
        if (c === sort_state.column && sort_state.ascending) {
            sort_state.ascending = false
            sort_descending_requested(c)
        } else {
            sort_state.column = c
            sort_state.ascending = true
            sort_ascending_requested(c)
        }
    }

    Item {
        width: table.width
        height: 34
        clip: true
        Item {
            id: header
            x: -list.contentX
            width: table.content_width
            height: 34
            Repeater {
                model: table.titles.length
                TableHeaderCell {
                    required property int index
                    readonly property DataTable owner_table: parent ? parent.parent.parent as DataTable : null
                    x: owner_table ? owner_table.column_x(index) : 0
                    width: owner_table ? owner_table.column_width(index) : 0
                    // What the table shows of the cell while it is scrolled sideways.
                    shown_width: owner_table ? owner_table.width + owner_table.list.contentX - x : width
                    text: owner_table ? owner_table.titles[index] : ""
                    onClicked: owner_table.sort_by_column(index)
                    onActiveFocusChanged: if (activeFocus && owner_table) owner_table.header_focused(index)
                }
            }
        }
    }

    ListView {
        id: list
        y: 34
        width: table.width
        height: Math.max(50, table.height - 34)
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        contentWidth: table.content_width
        delegate: table.row_delegate
        onCountChanged: kept_place.put_back()
        Accessible.role: Accessible.List
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        // Shown for good while the columns are wider than the table, so their rest is found.
        ScrollBar.horizontal: ScrollBar { policy: list.contentWidth > list.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
    }

    FocusScope {
        id: key_scope
        objectName: "table_keys"
        width: 0
        height: table.height
        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus && table.current_row < 0 && list.count > 0) table.ensure_row_visible(0)
        Keys.onPressed: (event) => {
            if (list.count === 0) {
                event.accepted = false
                return
            }
            const page = Math.max(1, Math.floor(list.height / 34))
            switch (event.key) {
            case Qt.Key_Up: table.set_current_row(table.current_row - 1); break
            case Qt.Key_Down: table.set_current_row(table.current_row + 1); break
            case Qt.Key_Home: table.set_current_row(0); break
            case Qt.Key_End: table.set_current_row(list.count - 1); break
            case Qt.Key_PageUp: table.set_current_row(table.current_row - page); break
            case Qt.Key_PageDown: table.set_current_row(table.current_row + page); break
            default: event.accepted = false; return
            }
            event.accepted = true
        }
    }
}
