#include "controller/update_handlers.h"

#include "common/send_or_log.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "controller/later_turn.h"

#include <string>

namespace quorv::controller {
namespace {

// The text the update thread would have posted, when it can no longer be asked.
QString unsent_text(const char* prefix) { return to_qstring(prefix + std::string(kSendErrorText)); }

}  // namespace

void register_update_handlers(const HandlerContext& context) {
    if (!context.window) return;
    auto& ui = context.window->global<UiUpdate>();
    const auto update = context.update;
    const QPointer<AppWindow> weak = context.window;
    ui.on_check_updates([update, weak] {
        if (send_or_log("CheckForUpdate", update, update::command::CheckForUpdate{}) || !weak) return;
        on_later_turn(*weak, [](AppWindow& w) {
            w.global<UiUpdate>().set_update_server_text(unsent_text("Nie udalo sie sprawdzic aktualizacji: "));
        });
    });
    ui.on_download_update([update, weak] {
        const bool dev_build = weak && weak->global<UiUpdate>().get_use_dev_build();
        if (send_or_log("DownloadUpdate", update, update::command::DownloadUpdate{dev_build}) || !weak) return;
        // The progress popup, which only the thread's answer closes, gives way to the failed one.
        // The error is cleared first and set on a later turn, as a started and a failed download
        // would do, so that the same text again is a change the window sees.
        auto& u = weak->global<UiUpdate>();
        u.set_downloading(false);
        u.set_close_pending(false);
        u.set_update_error({});
        on_later_turn(*weak, [](AppWindow& w) {
            w.global<UiUpdate>().set_update_error(unsent_text("Pobieranie nie powiodlo sie: "));
        });
    });
    ui.on_cancel_download([update, cancel = context.update_cancel] {
        cancel->store(true, std::memory_order_release);
        send_unlogged(update, update::command::CancelDownload{});
    });
    ui.on_download_finished([update] { send_unlogged(update, update::command::ApplyUpdate{}); });
}

}  // namespace quorv::controller
