import QtQuick
import Quorv

// The database worker's reason for a failed import; present only while there is one.
PopupMessage {
    objectName: "error_detail"
    visible: UiSettings.import_error_text !== ""
    text: UiSettings.import_error_text
}
