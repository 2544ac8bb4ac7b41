#pragma once

#include "contract/contract_macros.h"

#include <QObject>
#include <QString>

namespace quorv {

// The firmware update shown by the firmware popups, and two flags over all recorders.
class UiFirmware : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiFirmware)
    QUORV_PROPERTY(bool, any_device_busy, false)
    QUORV_PROPERTY(bool, any_update_available, false)
    QUORV_PROPERTY(QString, firmware_device, {})
    QUORV_PROPERTY(int, firmware_percent, 0)
    QUORV_PROPERTY(bool, has_download_stage, true)
    QUORV_PROPERTY(QString, installed_version, {})
    QUORV_PROPERTY(QString, firmware_version, {})
    QUORV_PROPERTY(QString, previous_version, {})
    QUORV_PROPERTY(QString, firmware_device_key, {})
    // The update shown failed at the update server, not at the recorder.
    QUORV_PROPERTY(bool, firmware_failed_at_server, false)
    QUORV_PROPERTY(int, firmware_open_tick, 0)
    QUORV_PROPERTY(int, restart_percent, 0)
    QUORV_PROPERTY(int, write_percent, 0)

    QUORV_CALLBACK(void, update_firmware, (const QString& key), (key))

private:
    explicit UiFirmware(SharedGlobals&) {}
};

}  // namespace quorv
