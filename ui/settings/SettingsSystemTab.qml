import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorv

// The system tab: language, updates, database, workers file, diagnostics and time sync. A choice
// with a settings key is stored at once; the buttons only raise their callbacks, whose handlers
// open the dialogs and popups.
SettingsTab {
    id: tab

    // The USB time-sync choice lives here only (its entries are rebuilt on a language change).
    property int usb_sync_index: 0

    function update_clicked() {
        if (UiUpdate.channel_choice_enabled) {
            UiUpdate.version_open_tick = Ticks.raised(UiUpdate.version_open_tick)
            return
        }
        UiUpdate.use_dev_build = false
        UiUpdate.progress_open_tick = Ticks.raised(UiUpdate.progress_open_tick)
        UiUpdate.download_update()
    }

    // A caption with a value box after it, taking the rest of the row.
    component ValueRow: SettingsCaptionRow {
        default property alias values: box.data
        Layout.fillWidth: true
        RowLayout {
            id: box
            spacing: 10
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
    component Line: Text {
        color: SchemeColors.text
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    component Spacer: Item { Layout.fillWidth: true }
    component FileButton: Button { height: 30 }

    SettingsSection {
        objectName: "language_section"
        title: UiTexts.section_language
        SettingsComboRow {
            caption: UiTexts.lbl_language
            combo_name: "language_combo"
            entries: UiSettings.language_names
            current_index: UiSettings.language_index
            shown_text: UiTexts.language_name
            onPicked: (index) => UiSettings.change_language(index)
        }
    }

    SettingsSection {
        objectName: "software_section"
        title: UiTexts.section_software
        ValueRow {
            objectName: "version_row"
            caption: UiTexts.lbl_app_version
            Text {
                objectName: "version_text"
                text: UiUpdate.app_version
                font.weight: 700
                color: SchemeColors.text
                verticalAlignment: Text.AlignVCenter
                Layout.fillHeight: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                objectName: "update_busy"
                active: UiUpdate.check_running
                visible: active
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                Layout.maximumHeight: 18
                Layout.alignment: Qt.AlignTop
                sourceComponent: BusyIndicator { running: true }
            }
            // After a failed check no "up to date" verdict: the server row tells the failure. A newer
            // version found by an earlier check is still offered.
            UpdateStatusLine {
                objectName: "update_status_line"
                visible: !UiUpdate.check_running && (UiUpdate.update_server_text === "" || UiUpdate.update_available)
                Layout.fillHeight: true
            }
            Spacer {}
            // Always open: the version choice also offers a build the check did not call newer.
            SettingsActionButton {
                objectName: "update_app_button"
                text: UiTexts.btn_update_app
                highlighted: UiUpdate.update_available
                onClicked: tab.update_clicked()
            }
        }
        ValueRow {
            objectName: "server_row"
            caption: UiTexts.lbl_update_server_status
            Text {
                id: server_status
                objectName: "server_status_text"
                readonly property bool ok: UiUpdate.update_server_text === ""
                text: ok ? UiTexts.lbl_update_server_ok : UiUpdate.update_server_text
                color: ok ? SchemeColors.success : SchemeColors.error
                font.weight: ok ? 400 : 700
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignVCenter
                // Its natural width, wrapping only when the row is too narrow for it.
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(natural.advanceWidth)
                Layout.maximumWidth: Math.ceil(natural.advanceWidth)
                Layout.fillHeight: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                TextMetrics {
                    id: natural
                    font: server_status.font
                    text: server_status.text
                }
            }
            Spacer {}
            SettingsActionButton {
                objectName: "check_updates_button"
                text: UiTexts.btn_check_updates
                enabled: !UiUpdate.check_running
                onClicked: UiUpdate.check_updates()
            }
        }
        SettingsComboRow {
            caption: UiTexts.lbl_auto_update
            combo_name: "auto_update_combo"
            combo_preferred_width: 260
            entries: [UiTexts.opt_auto_update_startup, UiTexts.opt_auto_update_never]
            current_index: UiSettings.auto_update ? 0 : 1
            onPicked: (index) => {
                UiSettings.auto_update = index === 0
                UiSettings.save_settings()
            }
        }
    }

    SettingsSection {
        objectName: "database_section"
        title: UiTexts.section_database
        Line { objectName: "worker_count_line"; text: UiTexts.lbl_worker_count + UiSettings.db_workers_count }
        Line { objectName: "tag_count_line"; text: UiTexts.lbl_tag_count + UiSettings.db_tags_count }
        Line { objectName: "event_count_line"; text: UiTexts.lbl_event_count + UiSettings.db_events_count }
        Line { objectName: "last_event_line"; text: UiTexts.lbl_last_event + UiSettings.last_event_text }
        SettingsComboRow {
            caption: UiTexts.lbl_backup_before_import
            combo_name: "backup_before_import_combo"
            entries: [UiTexts.opt_backup_before_import_yes, UiTexts.opt_backup_before_import_no]
            current_index: UiSettings.backup_before_import ? 0 : 1
            onPicked: (index) => {
                UiSettings.backup_before_import = index === 0
                UiSettings.save_settings()
            }
        }
        SettingsComboRow {
            caption: UiTexts.lbl_auto_backup
            combo_name: "auto_backup_combo"
            combo_preferred_width: 320
            entries: [UiTexts.opt_auto_backup_never, UiTexts.opt_auto_backup_every_launch, UiTexts.opt_auto_backup_daily]
            current_index: UiSettings.auto_backup_mode
            onPicked: (index) => {
                UiSettings.auto_backup_mode = index
                UiSettings.save_settings()
            }
        }
        Row {
            objectName: "database_buttons_row"
            spacing: 10
            Layout.fillWidth: true
            FileButton { objectName: "export_db_button"; width: 160; text: UiTexts.btn_export_db; onClicked: UiSettings.export_db_open() }
            FileButton { objectName: "import_db_button"; width: 160; text: UiTexts.btn_import_db; onClicked: UiSettings.import_db_open() }
            FileButton {
                objectName: "restore_backup_button"
                width: 220
                text: UiTexts.btn_restore_backup
                onClicked: UiSettings.restore_db_open()
            }
        }
    }

    SettingsSection {
        objectName: "workers_file_section"
        title: UiTexts.section_export_import
        Row {
            objectName: "workers_file_buttons_row"
            spacing: 10
            Layout.fillWidth: true
            FileButton { objectName: "export_workers_button"; width: 160; text: UiTexts.btn_export; onClicked: UiSettings.export_workers() }
            FileButton { objectName: "import_workers_button"; width: 160; text: UiTexts.btn_import; onClicked: UiSettings.import_workers() }
            FileButton {
                objectName: "import_old_workers_button"
                width: 220
                text: UiTexts.btn_import_old
                onClicked: UiSettings.import_workers_old()
            }
        }
    }

    SettingsSection {
        objectName: "diagnostics_section"
        title: UiTexts.section_diagnostics
        Row {
            objectName: "diagnostics_buttons_row"
            Layout.fillWidth: true
            FileButton { objectName: "export_logs_button"; width: 220; text: UiTexts.btn_export_logs; onClicked: UiSettings.export_logs() }
        }
    }

    SettingsSection {
        objectName: "time_sync_section"
        title: UiTexts.section_time_sync
        SettingsComboRow {
            caption: UiTexts.lbl_sync_usb
            combo_name: "usb_sync_combo"
            entries: [UiTexts.lbl_sync_auto, UiTexts.lbl_sync_manual]
            current_index: tab.usb_sync_index
            onPicked: (index) => {
                tab.usb_sync_index = index
                UiSettings.save_settings()
            }
        }
        SettingsComboRow {
            caption: UiTexts.lbl_sync_wifi
            combo_name: "wifi_sync_combo"
            entries: [UiTexts.lbl_sync_daily, UiTexts.lbl_sync_weekly]
            current_index: UiSettings.wifi_sync_period
            onPicked: (index) => {
                UiSettings.wifi_sync_period = index
                UiSettings.save_settings()
            }
        }
    }
}
