import QtQuick
import QtQuick.Controls
import Quorv

// A settings combo box: every pick (the shown entry too) hands its index to `picked`, whose
// handler writes the member and saves. It shows `shown_index`, bound one way to the member, also
// after its entries are rebuilt (a language change resets a combo box to its first entry). Screen
// readers name it by its row's `caption` and the entry shown.
ComboBox {
    property int shown_index: 0
    property string caption
    Accessible.name: Spoken.choice(caption, displayText)
    signal picked(int index)
    currentIndex: shown_index
    onModelChanged: currentIndex = Qt.binding(() => shown_index)
    onActivated: (index) => picked(index)
}
