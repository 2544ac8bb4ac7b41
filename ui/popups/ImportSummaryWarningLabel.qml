import QtQuick
import Quorv

// The workers-file import's warning; present only while there is one.
PopupMessage {
    objectName: "summary_warning"
    visible: UiSettings.import_summary_text !== ""
    text: UiSettings.import_summary_text
    color: SchemeColors.error
    font.weight: 700
}
