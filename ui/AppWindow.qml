import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Quorv

// The main window: navigation column, separator, page area and the popup host.
Window {
    id: root

    readonly property real nav_caption_width: Math.max(caption_workers.width, caption_events.width,
                                                       caption_tags.width, caption_devices.width,
                                                       caption_reports.width, caption_settings.width)
    readonly property real nav_content_inset: Math.max(6, (154 - nav_caption_width) * 0.5)
    readonly property real status_height: connected_devices_text.height + scan_countdown_text.height

    width: 1280
    height: 900
    minimumWidth: 1280
    minimumHeight: 900
    visible: false
    title: "Brannomark ShiftBook (System Ewidencji Czasu Pracy) -v " + MainWindow.app_version
    color: SchemeColors.window

    // Whether a text field of a page (not of a popup) holds the keys: while the user types into it,
    // the questions the user did not ask for wait (MainWindow counts the keys). The focus leaving
    // the page's fields, or their page, is told once it has moved, since a question let go may take
    // the focus itself.
    property bool page_field_focused: false
    onActiveFocusItemChanged: {
        const focused = holds_page_field(activeFocusItem)
        if (focused === page_field_focused) return
        page_field_focused = focused
        if (focused) MainWindow.page_field_focused(true)
        else Qt.callLater(root.let_questions_go)
    }
    function let_questions_go() {
        if (!page_field_focused) MainWindow.page_field_focused(false)
    }
    function holds_page_field(item: Item): bool {
        const editable = item instanceof TextInput ? !(item as TextInput).readOnly
                       : item instanceof TextEdit ? !(item as TextEdit).readOnly : false
        if (!editable) return false
        for (let above = item.parent; above; above = above.parent) {
            if (above === page_area) return true
        }
        return false
    }

    // Measures six navigation captions; never drawn.
    Item {
        objectName: "caption_box"
        x: 0
        y: 0
        width: 2000
        height: 0
        clip: true

        Row {
            spacing: 0
            CaptionText { id: caption_workers; text: UiTexts.nav_workers }
            CaptionText { id: caption_events; text: UiTexts.nav_events }
            CaptionText { id: caption_tags; text: UiTexts.nav_tags }
            CaptionText { id: caption_devices; text: UiTexts.nav_devices }
            CaptionText { id: caption_reports; text: UiTexts.nav_reports }
            CaptionText { id: caption_settings; text: UiTexts.nav_settings }
        }
    }

    Item {
        id: nav_column
        objectName: "nav_column"
        x: 10
        y: 20
        width: 200
        height: root.height - 20

        // One place in the Tab order for the seven entries: the focus is on the shown view's entry,
        // and the arrow keys (Home, End) move it between the entries as in a list.
        FocusScope {
            id: nav_entries
            objectName: "nav_entries"
            readonly property var entry_list: [
                { key: "nav_workers", page: Page.Workers, icon: "workers" },
                { key: "nav_tags", page: Page.Tags, icon: "tags" },
                { key: "nav_events", page: Page.Events, icon: "events" },
                { key: "nav_reports", page: Page.Reports, icon: "reports" },
                { key: "nav_devices", page: Page.Devices, icon: "devices" },
                { key: "nav_settings", page: Page.Settings, icon: "settings" },
                { key: "nav_about", page: Page.About, icon: "about" }
            ]
            readonly property int shown_index: Math.max(0, entry_list.findIndex((e) => e.page === MainWindow.current_page))
            property int focused_index: shown_index
            width: 200
            height: 340
            activeFocusOnTab: true
            onActiveFocusChanged: if (activeFocus) focused_index = shown_index
            onShown_indexChanged: focused_index = shown_index

            function move_to(index) { focused_index = Math.max(0, Math.min(entry_list.length - 1, index)) }

            Keys.onPressed: (event) => {
                switch (event.key) {
                case Qt.Key_Up: move_to(focused_index - 1); break
                case Qt.Key_Down: move_to(focused_index + 1); break
                case Qt.Key_Home: move_to(0); break
                case Qt.Key_End: move_to(entry_list.length - 1); break
                default: return
                }
                event.accepted = true
            }

            Repeater {
                model: nav_entries.entry_list

                // The inset and the focus follow what the delegates cannot see.
                onItemAdded: (index, item) => {
                    const entry = item as NavItem
                    entry.content_inset = Qt.binding(() => root.nav_content_inset)
                    entry.focus = Qt.binding(() => index === nav_entries.focused_index)
                }

                NavItem {
                    required property var modelData
                    required property int index

                    objectName: "nav_" + modelData.icon
                    x: 10
                    y: 50 * index
                    width: 190
                    height: 40
                    text: UiTexts[modelData.key]
                    icon: modelData.icon
                    active: MainWindow.current_page === modelData.page
                    badge: modelData.page === Page.Devices
                           ? UiFirmware.any_update_available && !MainWindow.devices_update_seen
                           : modelData.page === Page.Settings
                             ? UiUpdate.update_available && !MainWindow.settings_update_seen
                             : false
                    onClicked: MainWindow.navigate(modelData.page)
                }
            }
        }

        Item {
            objectName: "nav_spacer"
            x: 10
            y: 350
            width: 190
            height: Math.max(0, root.height - 458 - root.status_height)
        }

        Text {
            id: connected_devices_text
            objectName: "connected_devices_text"
            x: 10
            y: root.height - 98 - root.status_height
            width: 190
            height: Math.ceil(implicitHeight)
            text: UiTexts.nav_connected_devices + MainWindow.connected_count
            color: SchemeColors.text
            font.pixelSize: 12
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.name: text
        }

        Item {
            objectName: "scan_countdown_clip"
            visible: UiDevices.startup_flag_a

            Text {
                id: scan_countdown_text
                objectName: "scan_countdown_text"
                x: 10
                y: root.height - 88 - height
                width: 190
                height: Math.ceil(implicitHeight)
                text: UiTexts.lbl_scan_in_prefix + MainWindow.scan_countdown + UiTexts.lbl_scan_in_suffix
                color: SchemeColors.neutral
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.name: text
            }
        }

        Button {
            objectName: "fetch_button"
            x: 10
            y: root.height - 78
            width: 190
            height: 40
            text: UiTexts.nav_fetch_events
            enabled: MainWindow.connected_count > 0
            readonly property bool acts_at_once: true
            onClicked: MainWindow.fetch_all_clicked()
        }
    }

    Item {
        objectName: "separator_box"
        x: 210
        y: 20
        width: 25
        height: root.height - 20

        Rectangle {
            objectName: "separator"
            x: 10
            y: 10
            width: 5
            height: root.height - 40
            color: SchemeColors.bar
        }
    }

    Item {
        id: page_area
        objectName: "page_area"
        x: 235
        y: 20
        width: root.width - 235
        height: root.height - 20

        PageSlot { page: Page.Workers; WorkersPage {} }
        PageSlot { page: Page.Events; EventsPage {} }
        PageSlot { page: Page.Tags; TagsPage {} }
        PageSlot { page: Page.Devices; DevicesPage {} }
        PageSlot { page: Page.Reports; ReportsPage {} }
        PageSlot { page: Page.Settings; SettingsPage {} }
        PageSlot { page: Page.About; AboutPage {} }
    }

    PopupHost {
        id: popup_host
        objectName: "popup_host"
        window_item: root.contentItem
    }

    // Where the keyboard focus rests when the control that had it is gone: the shown page's table,
    // else the shown page's navigation entry. No key makes either act on anything.
    readonly property Item focus_rest: {
        for (let i = 0; i < page_area.children.length; ++i) {
            const slot = page_area.children[i] as PageSlot
            if (slot && slot.visible && slot.view && slot.view.focus_rest) return slot.view.focus_rest
        }
        return nav_entries
    }
    Binding {
        target: PopupFocus
        property: "rest"
        value: root.focus_rest
    }
}
