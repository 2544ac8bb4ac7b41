import QtQuick
import Quorv

// One event of the events table: worker, tag, date and time, type, source and notes.
DataTableRow {
    required property string worker
    required property string tag
    required property string date_text
    required property string type_text
    required property string source_text
    required property string notes

    texts: [worker, tag, date_text, type_text, source_text, notes]
}
