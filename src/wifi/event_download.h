#pragma once

#include "records/fetched_event.h"
#include "wifi/api_records.h"
#include "wifi/http_client.h"
#include "wifi/wifi_results.h"

#include <string>

namespace quorv::wifi {

inline constexpr std::uint32_t kEventPageSize = 200;

FetchedEvent map_rfid_event(const RfidEvent& event);

// Reads the recorder's whole event list page by page; posts the running count after each
// page and the rows at the end, or only a failure when any page cannot be read.
void wifi_read_events(const HttpClient& client, const std::string& address, const std::string& mac,
                      WifiResults& results);

}  // namespace quorv::wifi
