import QtQuick
import Quorv

// One interval of the reports table.
DataTableRow {
    required property string worker
    required property string start_text
    required property string end_text
    required property string duration
    required property string type_text
    required property string notes

    texts: [worker, start_text, end_text, duration, type_text, notes]
}
