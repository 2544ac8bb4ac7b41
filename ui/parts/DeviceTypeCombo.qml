import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The recorder-type choice of the events and reports bars: "K512x" or "K513x", showing
// UiEvents.device_type_filter (K513x for 513, K512x for any other value). A pick stores 512 or 513
// there, then raises picked(). It is as wide as the page's measuring strip fits its entries.
ComboBox {
    id: combo
    required property MeasuringStrip strip
    readonly property real fitted_width: strip.fitted_width(["K512x", "K513x"])
    signal picked()

    objectName: "device_type_combo"
    Accessible.name: Spoken.choice(UiTexts.lbl_device_type, displayText)
    model: ["K512x", "K513x"]
    currentIndex: UiEvents.device_type_filter === 513 ? 1 : 0
    Layout.preferredWidth: fitted_width
    Layout.minimumWidth: fitted_width
    Layout.maximumWidth: fitted_width
    Layout.minimumHeight: 32
    Layout.fillHeight: true
    onActivated: (index) => {
        UiEvents.device_type_filter = textAt(index) === "K513x" ? 513 : 512
        currentIndex = Qt.binding(() => UiEvents.device_type_filter === 513 ? 1 : 0)
        picked()
    }
}
