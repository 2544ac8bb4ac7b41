/*
 * Sends at most one backup command per call, as the stored settings decide. In the daily mode it
 * also compares the given day with the stored one and, after sending, writes the new day back.
 */
#include "settings/auto_backup.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "settings/settings_store.h"
#include "settings/start_dates.h"

namespace quorv {

void run_auto_backup(const db::DbSender& db, std::chrono::year_month_day today_local) {
    Settings settings = load_settings();
    if (settings.auto_backup_mode == 1) {
        send_or_log("CreateBackup (auto, start)", db, db::cmd::CreateBackup{"automatyczna, przy uruchomieniu"});
        return;
    }
    if (settings.auto_backup_mode != 2) return;
    const std::string today = iso_date_text(today_local);
    if (settings.last_auto_backup_date == today) return;
    if (!send_or_log("CreateBackup (auto, raz dziennie)", db,
                     db::cmd::CreateBackup{"automatyczna, pierwsze uruchomienie dzisiaj"}))
        return;
    // Reached only when the send succeeded: a failed send leaves the old date, so the next start
    // that day tries again.
    settings.last_auto_backup_date = today;
    if (const auto error = save_settings(settings))
        log::error("Błąd zapisu daty ostatniej automatycznej kopii zapasowej: " + *error);
}

}  // namespace quorv
