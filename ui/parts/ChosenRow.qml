import QtQuick

// The row the user chose in a row list, held as a record: taken from the row at `index` when the
// index changes or take() is called (a click on the row that is already selected), and kept while
// the rows are rebuilt under an unchanged index, so an action acts on what was chosen even when a
// snapshot moves the rows. While the list holds no chosen record (none taken, or it is gone), a
// change of the rows takes the row at `index`, the one the table shows selected. `row` is that
// record as the list shows it now, found by the `keys` fields (null when the list no longer holds
// it); `present` says whether it does.
QtObject {
    id: chosen

    // A row list of the UI globals (count, get(index)).
    required property var rows
    required property int index
    required property list<string> keys

    property var record: null
    readonly property var row: revision >= 0 && record ? shown_row(record) : null
    readonly property bool present: row !== null

    function take() { record = index >= 0 && index < rows.count ? rows.get(index) : null }

    function same(a: var, b: var): bool {
        for (const key of keys)
            if (a[key] !== b[key]) return false
        return true
    }
    // The row with the record's keys, looked for at the index first.
    function shown_row(wanted: var): var {
        if (index >= 0 && index < rows.count && same(rows.get(index), wanted)) return rows.get(index)
        for (let i = 0; i < rows.count; ++i) {
            const candidate = rows.get(i)
            if (same(candidate, wanted)) return candidate
        }
        return null
    }

    onIndexChanged: take()
    Component.onCompleted: take()

    // Raised on every change of the rows, so that `row` is looked for again.
    property int revision: 0
    // A record no longer shown is given up for the row at the index before the bindings read the
    // new rows, so a row kept under its index (a worker edited) never reads as gone in between.
    function rows_changed() {
        if (!record || !shown_row(record)) take()
        ++revision
    }
    property Connections rows_watch: Connections {
        target: chosen.rows
        function onModelReset() { chosen.rows_changed() }
        function onDataChanged() { chosen.rows_changed() }
        function onCount_changed() { chosen.rows_changed() }
    }
}
