import QtQuick
import Quorv

// The workers table: four sortable columns over the worker rows.
DataTable {
    property string name_header
    property string position_header
    property string department_header
    property string tags_header
    property real name_column_width
    property real position_column_width
    property real department_column_width

    titles: [name_header, position_header, department_header, tags_header]
    fixed_widths: [name_column_width, position_column_width, department_column_width]
    last_column_min_width: 100
    row_delegate: Component { WorkersTableRow {} }
}
