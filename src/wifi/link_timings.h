#pragma once

#include <chrono>

namespace quorv::wifi {

// Every time-out and wait of the WiFi link. Tests shrink them.
struct LinkTimings {
    using ms = std::chrono::milliseconds;

    ms connect{2000};
    ms id{5000};
    ms system_info{5000};
    ms wifi_status{5000};
    ms wifi_scan{15000};
    ms all_events{60000};
    ms ota_start{10000};
    ms ota_data{30000};
    ms settings{5000};  // date, time, alias and WiFi network

    ms restart_wait{5000};  // after a firmware upload
    ms restart_tick{200};
    ms status_retries[3]{ms{3000}, ms{7000}, ms{13000}};  // after a WiFi network change
};

}  // namespace quorv::wifi
