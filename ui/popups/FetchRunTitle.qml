import QtQuick
import Quorv

// The title of the event download popups: several recorders, the recorder being read, or the
// popup's own title.
QtObject {
    property string fallback
    readonly property string text: MainWindow.fetch_several_devices ? "Wiele rejestratorów"
                                 : MainWindow.fetch_device_text !== "" ? UiTexts.lbl_device_prefix + MainWindow.fetch_device_text
                                 : fallback
}
