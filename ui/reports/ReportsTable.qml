import QtQuick
import Quorv

// The reports table: worker, start, end, duration, type and notes over the report rows.
DataTable {
    property string worker_title
    property string start_title
    property string end_title
    property string duration_title
    property string type_title
    property string notes_title
    property real worker_width: 300
    property real start_width: 200
    property real end_width: 200
    property real duration_width: 120
    property real type_width: 165
    property real notes_min_width: 170

    titles: [worker_title, start_title, end_title, duration_title, type_title, notes_title]
    fixed_widths: [worker_width, start_width, end_width, duration_width, type_width]
    last_column_min_width: notes_min_width
    row_delegate: Component { ReportsTableRow {} }
}
