import QtQuick
import QtQuick.Layouts

// The content of one settings tab: its sections one under the other, 10 px in from every edge and
// 4 px apart; spare height goes to the section headers (up to 50 px each), the rest stays empty below.
Item {
    id: tab
    default property alias sections: column.data

    ColumnLayout {
        id: column
        x: 10
        y: 10
        width: tab.width - 20
        height: Math.max(implicitHeight, tab.height - 20)
        spacing: 4
    }
    // Takes what the headers cannot; moved below the sections once they are in.
    Item {
        id: filler
        Layout.fillHeight: true
        Layout.fillWidth: true
    }
    Component.onCompleted: filler.parent = column
}
