#pragma once

#include "wifi/http_client.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace quorv::wifi::test {

// Time-outs short enough for tests.
inline LinkTimings short_timings() {
    using std::chrono::milliseconds;
    LinkTimings t;
    t.connect = milliseconds(1000);
    t.id = t.system_info = t.wifi_status = t.wifi_scan = t.all_events = t.ota_start = t.ota_data = t.settings =
        milliseconds(3000);
    t.restart_wait = milliseconds(100);
    t.restart_tick = milliseconds(20);
    t.status_retries[0] = milliseconds(30);
    t.status_retries[1] = milliseconds(70);
    t.status_retries[2] = milliseconds(130);
    return t;
}

inline std::unique_ptr<HttpClient> make_client(std::vector<std::string> connect_to,
                                               LinkTimings timings = short_timings()) {
    return HttpClient::create(timings, std::move(connect_to));
}

}  // namespace quorv::wifi::test
