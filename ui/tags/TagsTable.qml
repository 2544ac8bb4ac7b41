import QtQuick
import Quorv

// The tags table: the tag number (350 px) and the worker it is assigned to (the rest, at least 300 px).
DataTable {
    property string tag_header
    property string worker_header

    titles: [tag_header, worker_header]
    fixed_widths: [350]
    last_column_min_width: 300
    row_delegate: Component { TagsTableRow {} }
}
