import QtQuick
import Quorv

// One tag of the tags table: a number that occurs in events is bold, one that does not is italic.
DataTableRow {
    required property string tag
    required property string worker
    required property bool has_events

    texts: [tag, worker]
    weights: [has_events ? 700 : 400, 400]
    italics: [!has_events, false]
}
