import QtQuick
import Quorv

PagePlaceholder {
    caption: UiTexts.nav_reports
}
