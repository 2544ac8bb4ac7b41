#pragma once

#include "common/channel.h"
#include "db/db_worker.h"
#include "usb/cdc_command.h"
#include "usb/hid_command.h"
#include "wifi/wifi_command.h"
#include "wifi/wifi_worker.h"

#include <chrono>
#include <functional>

namespace quorv::controller {

// What the recorder handlers reach: the link threads, the database worker, what the WiFi thread
// shares, and the clock the time sync reads.
struct RecorderLinks {
    Sender<HidCommand> hid;
    Sender<CdcCommand> cdc;
    Sender<wifi::WifiCommand> wifi;
    db::DbSender db;
    wifi::WifiShared wifi_shared;
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
};

}  // namespace quorv::controller
