import QtQuick
import Quorv

// One worker of the workers table: name, position, department and tags (one per line); the row
// grows by 20 px per tag line above one.
DataTableRow {
    required property string full_name
    required property string position
    required property string department
    required property string tags
    required property int tag_lines

    texts: [full_name, position, department, tags]
    row_height: Math.max(34, 20 * tag_lines)
}
