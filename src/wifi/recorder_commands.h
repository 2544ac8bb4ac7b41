#pragma once

#include "wifi/api_records.h"
#include "wifi/http_client.h"
#include "wifi/wifi_command.h"
#include "wifi/wifi_results.h"

#include <cstdint>
#include <string>
#include <vector>

// The WiFi thread's handlers of the recorder settings commands.
namespace quorv::wifi {

void wifi_set_alias(const HttpClient& client, const command::SetAlias& command, WifiResults& results);
void wifi_query_status(const HttpClient& client, const std::string& address, const std::string& mac,
                       WifiResults& results);
void wifi_set_datetime(const HttpClient& client, const OffsetDateTime& time, const std::string& address,
                       const std::string& mac, WifiResults& results);
void wifi_scan_networks(const HttpClient& client, const std::string& address, const std::string& mac,
                        WifiResults& results);
// Sends the network and then queries the status at once.
void wifi_set_wifi_network(const HttpClient& client, const std::string& ssid, const std::string& password,
                           const std::string& address, const std::string& mac, WifiResults& results);

// The recorder's clock one hour after `time`: the calendar fields in its own offset and the Unix seconds.
DateRequest recorder_date(const OffsetDateTime& time);
std::int64_t recorder_unix_time(const OffsetDateTime& time);

// Names without empties and repeats (the first stays), strongest first, equal strengths in reply order.
std::vector<std::string> networks_by_strength(const std::vector<WifiScanNetwork>& networks);

}  // namespace quorv::wifi
