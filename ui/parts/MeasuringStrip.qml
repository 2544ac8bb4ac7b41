import QtQuick
import QtQuick.Layouts

// The cell of the events and reports pages that measures the texts their combo boxes size
// themselves to; 0 high, so it takes no room and shows nothing. A combo box for some entries is
// fitted_width(entries) wide: 40 more than the widest entry on one line in the default font, at
// least 110.
Item {
    objectName: "measuring_strip"
    Layout.fillWidth: true
    Layout.preferredHeight: 0
    Layout.maximumHeight: 0

    FontMetrics { id: metrics }

    function widest(texts): real {
        let widest = 0
        for (const text of texts) widest = Math.max(widest, metrics.advanceWidth(text))
        return widest
    }
    function fitted_width(texts): real { return Math.max(110, widest(texts) + 40) }
}
