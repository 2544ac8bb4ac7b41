#pragma once

#include "common/channel.h"
#include "db/db_command.h"
#include "wifi/wifi_command.h"

#include <memory>
#include <string>

namespace quorv {

class AppWindow;
class UiDevices;

// Asks the WiFi thread to look for the recorders of the devices view on the network.
void handle_discover_devices(const UiDevices& devices, const Sender<wifi::WifiCommand>& wifi);
// Stores a recorder that a link thread has just identified.
void handle_insert_mac(const Sender<db::DbCommand>& db, const std::string& mac, int model_number, int connection);
// Removes a recorder on the user's request.
void handle_delete_device(const Sender<db::DbCommand>& db, const std::string& mac);

// The channels the three handlers send on.
struct RecorderListSenders {
    Sender<db::DbCommand> db;
    Sender<wifi::WifiCommand> wifi;
};

// Registers the three handlers on UiDevices.insert_mac, UiDevices.delete_device and the main
// window's discover_devices. They send while the owner keeps `senders`, so letting the senders go
// lets the worker threads end; afterwards the handlers send nothing.
void register_recorder_list_handlers(AppWindow& window, const std::shared_ptr<const RecorderListSenders>& senders);

}  // namespace quorv
