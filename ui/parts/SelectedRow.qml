import QtQuick

// The selected row of a row list: `row` is the list's row at `index` (the record's default when
// the index names none) and `valid` whether the index names one. Both are read again whenever the
// rows change, not only when the index does.
QtObject {
    id: selection

    // A row list of the UI globals (count, get(index)).
    required property var rows
    required property int index
    readonly property bool valid: revision >= 0 && index >= 0 && index < rows.count
    readonly property var row: revision >= 0 ? rows.get(index) : undefined

    // Raised on every change of the rows, so that the bindings above read them again.
    property int revision: 0
    property Connections rows_watch: Connections {
        target: selection.rows
        function onModelReset() { ++selection.revision }
        function onDataChanged() { ++selection.revision }
        function onCount_changed() { ++selection.revision }
    }
}
