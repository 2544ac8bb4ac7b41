import QtQuick
import Quorv

// Holds one view; shows it only while it is the current page. A hidden view stays alive.
Item {
    required property int page

    objectName: "page_" + page
    visible: MainWindow.current_page === page
}
