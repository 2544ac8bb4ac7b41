#include "controller/update_handlers.h"

#include "common/send_or_log.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"

namespace quorv::controller {

void register_update_handlers(const HandlerContext& context) {
    if (!context.window) return;
    auto& ui = context.window->global<UiUpdate>();
    const auto update = context.update;
    const QPointer<AppWindow> weak = context.window;
    ui.on_check_updates([update] { send_unlogged(update, update::command::CheckForUpdate{}); });
    ui.on_download_update([update, weak] {
        const bool dev_build = weak && weak->global<UiUpdate>().get_use_dev_build();
        send_unlogged(update, update::command::DownloadUpdate{dev_build});
    });
    ui.on_cancel_download([update, cancel = context.update_cancel] {
        cancel->store(true, std::memory_order_release);
        send_unlogged(update, update::command::CancelDownload{});
    });
    ui.on_download_finished([update] { send_unlogged(update, update::command::ApplyUpdate{}); });
}

}  // namespace quorv::controller
