#pragma once

#include "common/result.h"
#include "wifi/api_records.h"
#include "wifi/http_client.h"

#include <cstdint>
#include <string>
#include <vector>

// The recorder's HTTP endpoints. `base` is the recorder's base URL without a trailing slash.
namespace quorv::wifi {

Result<IdResponse> get_device_id(const HttpClient& client, const std::string& base);
Result<SystemInfo> get_system_info(const HttpClient& client, const std::string& base);
Result<WifiStatusResponse> get_wifi_status(const HttpClient& client, const std::string& base);
Result<WifiScanResponse> get_wifi_scan(const HttpClient& client, const std::string& base);
Result<std::vector<AllEventsItem>> get_all_events(const HttpClient& client, const std::string& base,
                                                  std::uint32_t start, std::uint32_t count);
Result<StatusResponse> post_ota_start(const HttpClient& client, const std::string& base, std::uint32_t size,
                                      std::uint8_t version);
Result<OtaDataResponse> post_ota_data(const HttpClient& client, const std::string& base, const std::string& chunk);
Result<StatusResponse> post_date(const HttpClient& client, const std::string& base, const DateRequest& date);
Result<StatusResponse> post_time(const HttpClient& client, const std::string& base, std::int64_t time);
Result<StatusResponse> post_alias(const HttpClient& client, const std::string& base, const std::string& alias);
Result<StatusResponse> post_wifi_data(const HttpClient& client, const std::string& base, const std::string& ssid,
                                      const std::string& password);

// The parse error text of a reply tagged `tag`: the tag, the reader's message and the
// body cut to its first 500 characters.
std::string reply_parse_error(std::string_view tag, const std::string& message, const std::string& body);

}  // namespace quorv::wifi
