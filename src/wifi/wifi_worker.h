#pragma once

#include "common/channel.h"
#include "wifi/discovered_recorders.h"
#include "wifi/http_client.h"
#include "wifi/link_timings.h"
#include "wifi/wifi_command.h"
#include "wifi/wifi_results.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QThread;

namespace quorv::wifi {

// The state the WiFi thread shares with the rest of the program.
struct WifiShared {
    std::shared_ptr<DiscoveredRecorders> discovered_recorders = std::make_shared<DiscoveredRecorders>();
    // A firmware upload over WiFi is requested or running: discovery holds off.
    std::shared_ptr<std::atomic<bool>> ota_pending = std::make_shared<std::atomic<bool>>(false);
    // The WiFi configuration popup is open: status and scan requests are sent only then.
    std::shared_ptr<std::atomic<bool>> wifi_popup_open = std::make_shared<std::atomic<bool>>(false);
};

struct WifiWorkerHandles {
    Sender<WifiCommand> sender;
    WifiShared shared;
    QThread* thread = nullptr;  // left running; nothing waits for it
};

struct WifiWorkerConfig {
    LinkTimings timings;
    std::vector<std::string> connect_to;  // libcurl connect-to entries
};

// Starts the WiFi recorder thread. Results go to `results`, on the WiFi thread.
WifiWorkerHandles spawn_wifi_worker(std::shared_ptr<WifiResults> results,
                                    WifiWorkerConfig config = {LinkTimings{}, connect_to_from_env()});

// The thread's body: handles commands one after another until the channel closes.
void wifi_worker_loop(Receiver<WifiCommand> commands, WifiResults& results, const WifiShared& shared,
                      const WifiWorkerConfig& config);

}  // namespace quorv::wifi
