#pragma once

#include "contract/devices_global.h"
#include "db/db_command.h"
#include "db/store_failure.h"

#include <QString>

#include <optional>
#include <string>

namespace quorv {

class AppWindow;

// Each alias save is numbered when it is sent, and the alias popup open then waits for that
// number (UiDevices.alias_awaited_save, cleared when the popup is left): an answer shows only in
// the popup of its own save, and a failure whose popup was left is told in the not-stored popup.

// The number of a save about to be sent; the open popup waits for it.
std::int32_t next_alias_save(UiDevices& devices);

// Whether the open popup waits for save `save`.
bool alias_save_awaited(const UiDevices& devices, std::int32_t save);

// The open popup's result: UiDevices.alias_text := code (OK_ALIAS, ERR_ALIAS, NOT_LISTED_ALIAS),
// then alias_popup_tick + 1.
void show_alias_result(UiDevices& devices, const QString& code);

// The recorder `mac` did not take the alias of save `save`.
void alias_not_saved(AppWindow& window, std::int32_t save, const std::string& mac);

// The database stored the alias of `save` (the command), or not for `failure`. Not stored straight
// from the popup: ERR_ALIAS, and the not-stored popup after it; not stored after the recorder took
// it: one result that says both (NOT_LISTED_ALIAS).
void alias_stored(AppWindow& window, const db::cmd::UpdateAlias& save, const std::optional<db::StoreFailure>& failure);

}  // namespace quorv
