#include "wifi/event_download.h"

#include "common/log.h"
#include "wifi/endpoints.h"
#include "wifi/recorder_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace quorv::wifi {
namespace {

const char* marker_of(std::uint8_t type) {
    switch (type) {
    case 1: return "Start";
    case 2: return "Stop";
    case 3: return "Remote";
    case 4: return "Break";
    default: return "NA";
    }
}

}  // namespace

FetchedEvent map_rfid_event(const RfidEvent& event) {
    char when[48];
    std::snprintf(when, sizeof when, "%04d-%02u-%02uT%02u:%02u:%02uZ", static_cast<int>(event.year),
                  unsigned{event.month}, unsigned{event.day}, unsigned{event.hour}, unsigned{event.minute},
                  unsigned{event.second});
    std::string token = event.rfid;
    std::transform(token.begin(), token.end(), token.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return FetchedEvent{when, marker_of(event.type), "RFID", std::move(token)};
}

void wifi_read_events(const HttpClient& client, const std::string& address, const std::string& mac,
                      WifiResults& results) {
    const std::string url = base_url(address);
    std::vector<FetchedEvent> collected;
    std::uint32_t start = 0;
    while (true) {
        auto page = get_all_events(client, url, start, kEventPageSize);
        if (!page) {
            log::error("WiFi ReadEvents error for " + address + ": " + page.error().message);
            results.fetch_failed();
            return;
        }
        std::optional<EventsMeta> paging;
        for (const AllEventsItem& item : *page) {
            if (const auto* event = std::get_if<RfidEvent>(&item)) collected.push_back(map_rfid_event(*event));
            else paging = std::get<EventsMeta>(item);
        }
        results.events_count(collected.size());
        if (!paging) break;
        const std::uint32_t next = start + paging->sent;
        const bool wrapped = next < start;
        if (wrapped || next >= paging->total || paging->sent < kEventPageSize) break;
        start = next;
    }
    log::debug("WiFi ReadEvents: " + std::to_string(collected.size()) + " events fetched from " + address);
    results.events(mac, std::move(collected));
}

}  // namespace quorv::wifi
