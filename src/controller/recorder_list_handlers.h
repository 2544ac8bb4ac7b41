#pragma once

#include "db/db_worker.h"
#include "wifi/wifi_command.h"

namespace quorv {

class AppWindow;

// The handlers that start recorder discovery and store the recorders the link threads find:
// AppWindow.discover_devices sends SearchDevices with the recorder rows' MACs to the WiFi thread;
// UiDevices.insert_mac sends InsertMac and UiDevices.delete_device sends DeleteDevice to the database worker.
void register_link_handlers(AppWindow& window, Sender<wifi::WifiCommand> wifi, db::DbSender db);

}  // namespace quorv
