#pragma once

#include "contract/contract_macros.h"
#include "contract/row_records.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorv {

// The devices view: recorder lists, the keyboard reader tile, the alias, delete and
// WiFi popups, and the recorder actions. A recorder is named by its MAC address.
class UiDevices : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiDevices)
    QUORV_ROWS(UiDeviceRow, connected_devices)
    QUORV_PROPERTY(int, alias_check_tick, 0)
    QUORV_PROPERTY(int, alias_open_tick, 0)
    QUORV_PROPERTY(QString, alias_text, {})
    QUORV_PROPERTY(int, alias_popup_tick, 0)
    // Each alias save is numbered: the last number given, and the save whose answer the open alias
    // popup shows (0 once the popup is left). An answer to another save shows in no popup.
    QUORV_PROPERTY(int, alias_saves_sent, 0)
    QUORV_PROPERTY(int, alias_awaited_save, 0)
    // The popup's result when the recorder took the alias and the database did not store it
    // (alias_text NOT_LISTED_ALIAS).
    QUORV_PROPERTY(QString, alias_not_listed_text, {})
    QUORV_PROPERTY(QStringList, wifi_networks, {})
    QUORV_PROPERTY(bool, wifi_connected, false)
    QUORV_PROPERTY(QString, last_wifi_device_key, {})
    QUORV_PROPERTY(int, wifi_device_code, 0)
    QUORV_ROWS(UiDeviceRow, usb_devices)
    QUORV_ROWS(UiDeviceRow, wifi_devices)
    QUORV_PROPERTY(bool, startup_flag_b, false)
    QUORV_PROPERTY(int, delete_open_tick, 0)
    QUORV_PROPERTY(QString, delete_device_text, {})
    QUORV_PROPERTY(QString, delete_device_label, {})
    QUORV_PROPERTY(QString, delete_device_key, {})
    // The database worker's read of the lists shown with the recorder rows, whose data the rows are of
    // (a whole number): the rows of an import come before its lists.
    QUORV_PROPERTY(double, shown_devices_read, 0)
    QUORV_PROPERTY(int, erase_open_tick, 0)
    QUORV_PROPERTY(QString, erase_device_title, {})
    QUORV_PROPERTY(QString, erase_device_text, {})
    QUORV_PROPERTY(QString, erase_device_key, {})
    QUORV_PROPERTY(int, force_firmware_tick, 0)
    QUORV_PROPERTY(QString, firmware_target_text, {})
    QUORV_PROPERTY(QString, firmware_target_key, {})
    // The recorder's firmware version could not be checked against the update server.
    QUORV_PROPERTY(bool, firmware_target_check_failed, false)
    QUORV_ROWS(UiReaderRow, keyboard_reader_rows)
    QUORV_PROPERTY(QString, action_device_text, {})
    QUORV_PROPERTY(QString, action_device_key, {})
    QUORV_ROWS(UiDeviceInfo, device_infos)
    QUORV_PROPERTY(QString, alias_initial_text, {})
    QUORV_PROPERTY(QString, alias_device_text, {})
    QUORV_PROPERTY(QString, alias_device_key, {})
    QUORV_PROPERTY(int, wifi_status_source, 0)
    QUORV_PROPERTY(QString, wifi_form_text_b, {})
    QUORV_PROPERTY(QString, wifi_form_text_a, {})
    QUORV_PROPERTY(QString, wifi_form_password, {})
    QUORV_PROPERTY(QString, wifi_form_ssid, {})
    QUORV_PROPERTY(bool, startup_flag_a, false)
    QUORV_PROPERTY(bool, wifi_net_connected, false)
    QUORV_PROPERTY(QString, wifi_ssid, {})
    QUORV_PROPERTY(QString, wifi_data_text_a, {})
    QUORV_PROPERTY(int, wifi_open_tick, 0)
    QUORV_PROPERTY(QString, wifi_device_text, {})
    QUORV_PROPERTY(QString, wifi_device_key, {})
    QUORV_PROPERTY(bool, wifi_panel_open, false)
    QUORV_PROPERTY(QString, wifi_data_text_b, {})
    QUORV_PROPERTY(bool, wifi_loading, false)

    // A recorder took the alias of save number `save`.
    QUORV_CALLBACK(void, alias_confirmed, (const QString& key, const QString& alias, int save), (key, alias, save))
    QUORV_CALLBACK(void, save_wifi_data, (const QString& key, const QString& ssid, const QString& password),
                   (key, ssid, password))
    QUORV_CALLBACK(void, delete_device, (const QString& key), (key))
    QUORV_CALLBACK(void, erase_flash, (const QString& key), (key))
    QUORV_CALLBACK(void, import_firmware, (const QString& key), (key))
    QUORV_CALLBACK(void, fetch_device_events, (const QString& key), (key))
    QUORV_CALLBACK(void, insert_mac, (const QString& key, int model_number, int connection),
                   (key, model_number, connection))
    QUORV_CALLBACK(void, keyboard_reader_settings, (const QString& reader_key), (reader_key))
    QUORV_CALLBACK(void, open_wifi_config, (const QString& key), (key))
    QUORV_CALLBACK(void, scan_wifi_networks, (const QString& key), (key))
    QUORV_CALLBACK(void, sync_time, (const QString& key), (key))
    QUORV_CALLBACK(void, save_alias, (const QString& key, const QString& alias, bool confirmed),
                   (key, alias, confirmed))
    QUORV_CALLBACK(void, wifi_reset, (const QString& key), (key))
    QUORV_CALLBACK(void, wifi_needs_firmware, (), ())
    QUORV_CALLBACK(void, wifi_panel_action, (bool open), (open))
    QUORV_CALLBACK(void, count_device_events, (const QString& key), (key))
    // A delete whose count was still awaited when the devices page was left: it asks nothing.
    QUORV_CALLBACK(void, delete_device_dropped, (const QString& key), (key))

signals:
    // The answer to count_device_events: how many events deleting that recorder takes with it.
    void device_events_counted(const QString& key, int count);

public:
    // Whole-row changes for recorders without a row yet, applied in order when the row appears.
    std::map<std::string, std::vector<std::function<void(UiDeviceRow&)>>> waiting_row_changes;

private:
    explicit UiDevices(SharedGlobals&) {}
};

}  // namespace quorv
