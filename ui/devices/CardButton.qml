import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A standard push button of a recorder card's action row: as wide as its caption, 30 px high,
// announced by its caption.
Button {
    Accessible.name: text
    Layout.preferredHeight: 30
    Layout.minimumHeight: 30
    Layout.maximumHeight: 30
}
