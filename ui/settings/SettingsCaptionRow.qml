import QtQuick
import QtQuick.Layouts
import Quorv

// A settings row: its caption, caption_width (240 px unless set) wide and as high as the row, then
// the row's own items 10 px after it.
RowLayout {
    id: row
    property alias caption: label.text
    property real caption_width: 240

    spacing: 10

    SettingsCaption {
        id: label
        Layout.preferredWidth: row.caption_width
        Layout.minimumWidth: row.caption_width
        Layout.maximumWidth: row.caption_width
        Layout.fillHeight: true
    }
}
