#pragma once

#include "common/channel.h"
#include "ui_update/window_poster.h"
#include "update/update_command.h"
#include "wifi/wifi_results.h"

#include <memory>

namespace quorv {

// The WiFi thread's results as closures on the UI thread, applied to the main window. `update`
// receives the firmware checks of the recorders discovery finds.
std::shared_ptr<wifi::WifiResults> window_wifi_results(PostToUi post, Sender<update::UpdateCommand> update);

}  // namespace quorv
