#include "controller/update_handlers.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"

namespace quorv::controller {

void register_update_handlers(AppWindow& window, Sender<update::UpdateCommand> update,
                              std::shared_ptr<std::atomic<bool>> cancel_flag) {
    auto& ui = window.global<UiUpdate>();
    ui.on_check_updates([update] { update.send(update::command::CheckForUpdate{}); });
    ui.on_download_update([update, &ui] { update.send(update::command::DownloadUpdate{ui.get_use_dev_build()}); });
    ui.on_cancel_download([update, cancel_flag] {
        cancel_flag->store(true, std::memory_order_release);
        update.send(update::command::CancelDownload{});
    });
    ui.on_download_finished([update] { update.send(update::command::ApplyUpdate{}); });
    window.global<UiReadState>().on_new_tag_done([&window] { window.invoke_start_refresh_timer(); });
}

}  // namespace quorv::controller
