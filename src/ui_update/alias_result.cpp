/*
 * Numbers alias saves and routes each outcome by its number. next_alias_save has to run before the
 * save is sent, since it records the number that alias_save_awaited later compares. Both numbers
 * live in UiDevices, so a newer save makes an older one's outcome count as not awaited, and its
 * failure is then told outside the popup.
 */
#include "ui_update/alias_result.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/not_stored_text.h"

#include <limits>

namespace quorv {
namespace {

void tell_not_stored(AppWindow& window, const std::string& mac, const QString& reason) {
    const auto& texts = window.global<UiTexts>();
    window.invoke_show_change_not_stored(
        not_stored_change_text(texts, window.global<UiDevices>(), db::Change::RecorderAlias, mac), reason);
}

}  // namespace

std::int32_t next_alias_save(UiDevices& devices) {
    const int sent = devices.get_alias_saves_sent();
    // Past the largest int the count restarts at 1 and not 0, because alias_save_awaited never
    // matches 0.
    const int save = sent < std::numeric_limits<int>::max() ? sent + 1 : 1;
    devices.set_alias_saves_sent(save);
    devices.set_alias_awaited_save(save);
    return save;
}

bool alias_save_awaited(const UiDevices& devices, std::int32_t save) {
    return save != 0 && devices.get_alias_awaited_save() == save;
}

void show_alias_result(UiDevices& devices, const QString& code) {
    // The text is set before the tick changes, so whatever reacts to the tick finds the new code.
    devices.set_alias_text(code);
    const int tick = devices.get_alias_popup_tick();
    if (tick < std::numeric_limits<int>::max()) devices.set_alias_popup_tick(tick + 1);
}

void alias_not_saved(AppWindow& window, std::int32_t save, const std::string& mac) {
    auto& devices = window.global<UiDevices>();
    if (alias_save_awaited(devices, save)) {
        show_alias_result(devices, "ERR_ALIAS");
        return;
    }
    tell_not_stored(window, mac, window.global<UiTexts>().get_wifi_res_alias_err());
}

void alias_stored(AppWindow& window, const db::cmd::UpdateAlias& save, const std::optional<db::StoreFailure>& failure) {
    auto& devices = window.global<UiDevices>();
    const bool awaited = alias_save_awaited(devices, save.save);
    if (!failure) {
        // A success that no popup waits for is dropped silently; only failures are told elsewhere.
        if (awaited) show_alias_result(devices, "OK_ALIAS");
        return;
    }
    const auto& texts = window.global<UiTexts>();
    const QString reason = store_failure_text(texts, *failure);
    if (awaited && save.in_recorder) {
        devices.set_alias_not_listed_text(texts.get_lbl_alias_not_listed().arg(reason));
        show_alias_result(devices, "NOT_LISTED_ALIAS");
        return;
    }
    if (awaited) show_alias_result(devices, "ERR_ALIAS");
    tell_not_stored(window, save.mac, reason);
}

}  // namespace quorv
