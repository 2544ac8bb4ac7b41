/*
 * Holds what the update views show as properties and passes the user's actions on as callbacks;
 * the checking and downloading themselves are done elsewhere. The properties are independent of
 * each other: nothing here ties `download_done` to `download_percent` reaching 100 or clears
 * `downloading` at the end, so the code that drives the update has to keep them consistent.
 */
#pragma once

#include "contract/contract_macros.h"

#include <QObject>
#include <QString>

namespace quorv {

// The application update: running and offered version, download state and actions.
class UiUpdate : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiUpdate)
    QUORV_PROPERTY(bool, close_pending, false)
    QUORV_PROPERTY(QString, app_version, QStringLiteral("0.1.0"))
    QUORV_PROPERTY(bool, dev_build_available, false)
    QUORV_PROPERTY(bool, download_done, false)
    QUORV_PROPERTY(QString, update_error, {})
    QUORV_PROPERTY(int, download_percent, 0)
    QUORV_PROPERTY(QString, update_server_text, {})
    QUORV_PROPERTY(bool, check_running, false)
    QUORV_PROPERTY(bool, channel_choice_enabled, false)
    QUORV_PROPERTY(bool, downloading, false)
    QUORV_PROPERTY(QString, latest_version, {})
    QUORV_PROPERTY(bool, use_dev_build, false)
    QUORV_PROPERTY(int, progress_open_tick, 0)
    QUORV_PROPERTY(bool, release_available, false)
    QUORV_PROPERTY(bool, update_available, false)
    QUORV_PROPERTY(int, version_open_tick, 0)
    QUORV_PROPERTY(QString, release_notes, {})
    QUORV_PROPERTY(int, update_size, 0)

    QUORV_CALLBACK(void, download_finished, (), ())
    QUORV_CALLBACK(void, cancel_download, (), ())
    QUORV_CALLBACK(void, check_updates, (), ())
    QUORV_CALLBACK(void, download_update, (), ())

private:
    // Nothing to set up: the defaults above already describe a program with no update found, none
    // downloading and progress at 0.
    explicit UiUpdate(SharedGlobals&) {}
};

}  // namespace quorv
