import QtQuick
import QtQuick.Controls

// A settings combo box: every pick (the shown entry too) hands its index to `picked`, whose
// handler writes the member and saves. It shows `shown_index`, bound one way to the member, also
// after its entries are rebuilt (a language change resets a combo box to its first entry).
ComboBox {
    property int shown_index: 0
    signal picked(int index)
    currentIndex: shown_index
    onModelChanged: currentIndex = Qt.binding(() => shown_index)
    onActivated: (index) => picked(index)
}
