import QtQuick
import Quorv

// The events table: six sortable columns over the event rows; the worker and source columns take
// their widths from the page, the notes column the rest.
DataTable {
    property real worker_column_width: 300
    property real source_column_width: 200

    titles: [UiTexts.col_event_worker, UiTexts.col_event_tag, UiTexts.col_event_datetime, UiTexts.col_event_type,
             UiTexts.col_event_source, UiTexts.col_event_notes]
    fixed_widths: [worker_column_width, 150, 190, 220, source_column_width]
    last_column_min_width: 170
    row_delegate: Component { EventsTableRow {} }
}
