#pragma once

#include "contract/contract_macros.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace quorv {

// The settings view: mirrors of the settings.json fields under their keys, the language
// list, database counts, import results and the settings actions.
class UiSettings : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiSettings)
    QUORV_PROPERTY(int, auto_backup_mode, 1)
    QUORV_PROPERTY(bool, auto_update, false)
    QUORV_PROPERTY(bool, backup_before_import, true)
    QUORV_PROPERTY(int, break_time, 0)
    QUORV_PROPERTY(QString, company_addr, {})
    QUORV_PROPERTY(QString, company_addr2, {})
    QUORV_PROPERTY(QString, company_logo, {})
    QUORV_PROPERTY(QString, company_name, {})
    QUORV_PROPERTY(QString, company_tin, {})
    QUORV_PROPERTY(bool, count_break, false)
    QUORV_PROPERTY(bool, count_remote, false)
    QUORV_PROPERTY(int, date_format, 0)
    QUORV_PROPERTY(int, db_events_count, 0)
    QUORV_PROPERTY(int, db_tags_count, 0)
    QUORV_PROPERTY(int, db_workers_count, 0)
    QUORV_PROPERTY(bool, export_anonymized, false)
    QUORV_PROPERTY(int, identifier_type, 0)
    QUORV_PROPERTY(QString, import_error_text, {})
    // What a database import that replaced the data could not finish in the file, in words; empty when nothing.
    QUORV_PROPERTY(QString, import_unfinished_text, {})
    // How much of the running database import's copy is done, in percent; -1 until the copy begins.
    QUORV_PROPERTY(int, import_db_percent, -1)
    QUORV_PROPERTY(int, imported_events, 0)
    QUORV_PROPERTY(int, imported_tags, 0)
    QUORV_PROPERTY(int, imported_workers, 0)
    QUORV_PROPERTY(bool, keep_devices, true)
    QUORV_PROPERTY(QString, import_summary_text, {})
    QUORV_PROPERTY(int, language_index, 0)
    QUORV_PROPERTY(QStringList, language_names, {})
    QUORV_PROPERTY(QString, last_event_text, {})
    QUORV_PROPERTY(int, max_break_warning, 120)
    QUORV_PROPERTY(int, min_break_time, 0)
    QUORV_PROPERTY(int, name_order, 0)
    // Where a refused settings.json was kept at start-up (the popup that tells it shows the path).
    QUORV_PROPERTY(QString, rejected_settings_path, {})
    QUORV_PROPERTY(int, tags_added, 0)
    QUORV_PROPERTY(int, tags_read, 0)
    QUORV_PROPERTY(int, tags_skipped, 0)
    QUORV_PROPERTY(int, wifi_sync_period, 0)
    QUORV_PROPERTY(QString, work_time, {})
    QUORV_PROPERTY(int, workers_added, 0)
    QUORV_PROPERTY(int, workers_read, 0)
    QUORV_PROPERTY(int, workers_skipped, 0)

    QUORV_CALLBACK(void, export_db, (bool anonymized), (anonymized))
    QUORV_CALLBACK(void, export_logs, (), ())
    QUORV_CALLBACK(void, export_workers, (), ())
    QUORV_CALLBACK(void, import_db_open, (), ())
    QUORV_CALLBACK(void, import_db, (bool keep_devices), (keep_devices))
    QUORV_CALLBACK(void, import_logo, (), ())
    QUORV_CALLBACK(void, import_workers, (), ())
    QUORV_CALLBACK(void, import_workers_old, (), ())
    QUORV_CALLBACK(void, change_language, (int index), (index))
    QUORV_CALLBACK(void, export_db_open, (), ())
    QUORV_CALLBACK(void, restore_db_open, (), ())
    QUORV_CALLBACK(void, save_settings, (), ())

private:
    explicit UiSettings(SharedGlobals&) {}
};

}  // namespace quorv
