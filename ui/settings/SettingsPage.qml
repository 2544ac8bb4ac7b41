import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The settings view: a 780 px column at the left edge holding the standard tab bar and the four
// tab areas, built once; only the current one shows, the others keep their state. The current tab
// starts at 0 and is never stored.
PageView {
    id: page

    implicitWidth: 780
    implicitHeight: bar.height + 50

    Item {
        id: column
        objectName: "settings_column"
        x: 0
        width: 780
        height: page.height

        TabBar {
            id: bar
            objectName: "settings_tabs"
            width: parent.width
            readonly property real spare: width - (system.implicitWidth + worktime.implicitWidth
                                                   + reports.implicitWidth + display.implicitWidth)
            component SettingsTabButton: TabButton {
                property real spare_share: 0
                implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
                width: implicitWidth + Math.max(0, spare_share)
            }
            SettingsTabButton { id: system; spare_share: bar.spare / 4; text: UiTexts.tab_system }
            SettingsTabButton { id: worktime; spare_share: bar.spare / 4; text: UiTexts.tab_worktime }
            SettingsTabButton { id: reports; spare_share: bar.spare / 4; text: UiTexts.tab_reports }
            SettingsTabButton { id: display; spare_share: bar.spare / 4; text: UiTexts.tab_display }
        }

        StackLayout {
            id: areas
            objectName: "settings_areas"
            y: bar.height
            width: parent.width
            height: Math.max(50, parent.height - bar.height)
            currentIndex: bar.currentIndex

            component Area: ScrollView {
                id: area
                default property Item content
                clip: true
                contentWidth: availableWidth
                contentHeight: availableHeight
                onContentChanged: {
                    content.parent = area.contentItem
                    content.width = Qt.binding(() => area.availableWidth)
                    content.height = Qt.binding(() => area.availableHeight)
                }
            }
            Area { objectName: "system_area"; SettingsSystemTab {} }
            Area { objectName: "worktime_area"; SettingsWorkTimeTab {} }
            Area { objectName: "company_area"; CompanyDataSettings {} }
            Area { objectName: "display_area"; DisplayFormatSettings {} }
        }
    }
}
