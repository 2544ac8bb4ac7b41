import QtQuick
import QtQuick.Controls

// A settings combo box: every pick (the shown entry too) hands its index to `picked`, whose
// handler writes the member and saves. Its index follows the member one way.
ComboBox {
    signal picked(int index)
    onActivated: (index) => picked(index)
}
