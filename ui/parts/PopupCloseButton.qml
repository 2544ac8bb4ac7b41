import QtQuick
import Quorv

// The one "Zamknij" button of a result popup: 160 px wide, reached by Tab and pressed by Space;
// the popup closes itself on its click.
PopupTabButton {
    objectName: "close_button"
    width: 160
    text: UiTexts.btn_close
}
