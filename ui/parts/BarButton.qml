import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A standard button in a view's bar: its caption's width, at least 32 px high, as high as the row.
Button {
    Layout.minimumHeight: 32
    Layout.fillHeight: true
}
