#include "keyboard_rfid/format_check.h"

#include "common/log.h"
#include "keyboard_rfid/consent.h"
#include "keyboard_rfid/detached_thread.h"
#include "keyboard_rfid/reader_config_ops.h"
#include "keyboard_rfid/reader_identity.h"
#include "keyboard_rfid/reader_rows.h"

#include <thread>

namespace quorv::keyboard_rfid {
namespace {

// Sets state and enabled by a reconfiguration's result and shows it.
void apply_reconfiguration(const ReaderContext& context, KeyboardHandle handle, bool ok) {
    context.current->set_reader_state(handle, ok ? ReaderState::FormatOk : ReaderState::FormatWrong,
                                      *context.window);
    context.current->set_reader_enabled(handle, ok);
    post_reader_rows(context);
}

void set_state_and_post(const ReaderContext& context, KeyboardHandle handle, ReaderState state) {
    context.current->set_reader_state(handle, state, *context.window);
    post_reader_rows(context);
}

std::string limit_text(std::chrono::milliseconds limit) {
    if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + "s";
    return std::to_string(limit.count()) + "ms";
}

}  // namespace

void check_reader_format(const ReaderContext& context, KeyboardHandle handle) {
    ReaderConfigOps ops(*context.hid, context.timings);
    const auto deadline = context.clock() + context.timings.interface_limit;
    std::optional<std::string> path;
    for (;;) {
        if (!context.current->is_current_reader(handle)) return;
        path = ops.find_vendor_interface();
        if (path) break;
        if (context.clock() >= deadline) {
            log::warn("[keyboard_rfid] Nie udało się nawiązać połączenia z interfejsem konfiguracyjnym czytnika w " +
                      limit_text(context.timings.interface_limit) + ".");
            set_state_and_post(context, handle, ReaderState::ConnectFailed);
            return;
        }
        std::this_thread::sleep_for(context.timings.lookup_pause);
    }
    if (!context.current->set_reader_path(handle, *path)) return;
    std::this_thread::sleep_for(context.timings.first_query_pause);

    const auto reply = ops.query_reader_status(*path);
    if (!reply) {
        set_state_and_post(context, handle, ReaderState::ConnectFailed);
        return;
    }
    if (reader_status_ok(*reply)) {
        set_state_and_post(context, handle, ReaderState::FormatOk);
        log::info("[keyboard_rfid] Czytnik ma już poprawny format wyjścia.");
        return;
    }
    set_state_and_post(context, handle, ReaderState::FormatWrong);
    log::info("[keyboard_rfid] Czytnik ma nieprawidłowy format wyjścia — pytam użytkownika o zgodę na rekonfigurację.");

    if (ask_reader_consent(*context.results)) {
        const bool ok = ops.reconfigure_reader(*path);
        apply_reconfiguration(context, handle, ok);
        if (ok)
            log::info("[keyboard_rfid] Czytnik przekonfigurowany — ma teraz prawidłowy format wyjścia.");
        else
            log::error("[keyboard_rfid] Zapis nowej konfiguracji nieudany albo nie potwierdzony.");
        return;
    }
    log::info("[keyboard_rfid] Użytkownik NIE zgodził się — odczyty z tego podłączenia będą ignorowane.");
    context.current->set_reader_enabled(handle, false);
    post_reader_rows(context);  // the tile shows that the reader is inactive
}

void reconfigure_on_settings(const ReaderContext& context, const std::string& key) {
    const auto handle = parse_reader_key(key);
    if (!handle) return;
    const auto path = context.current->path_of(*handle);
    if (!path) return;
    if (!ask_reader_consent(*context.results)) return;
    ReaderConfigOps ops(*context.hid, context.timings);
    const bool ok = ops.reconfigure_reader(*path);
    apply_reconfiguration(context, *handle, ok);
    if (ok)
        log::info("[keyboard_rfid] Czytnik przekonfigurowany (przycisk „Ustawienia”) — ma teraz prawidłowy format wyjścia.");
    else
        log::error("[keyboard_rfid] Zapis nowej konfiguracji nieudany albo nie potwierdzony (przycisk „Ustawienia”).");
}

void handle_keyboard_reader_settings(const ReaderContext& context, const std::string& key) {
    start_detached_thread([context, key] { reconfigure_on_settings(context, key); });
}

}  // namespace quorv::keyboard_rfid
