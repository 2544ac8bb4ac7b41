#pragma once

#include "common/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The JSON records of the recorder's HTTP API.
namespace quorv::wifi {

// Replies.

struct IdResponse {
    std::string id;
};

struct SystemInfo {
    std::uint8_t hw_version = 0;
    std::uint8_t sw_version = 0;
    std::string idf_version;
    std::uint8_t cores = 0;
    std::string device;
};

struct StatusResponse {
    std::string status;
};

struct OtaDataResponse {
    std::string status;
    std::uint32_t received = 0;
};

struct WifiScanNetwork {
    std::string ssid;
    std::int32_t rssi = 0;
};

struct WifiScanResponse {
    std::vector<WifiScanNetwork> networks;
};

struct WifiStatusResponse {
    bool net_connected = false;
    std::string ssid;
};

struct EventsMeta {
    std::uint32_t total = 0;  // "_total"
    std::uint32_t start = 0;  // "_start"
    std::uint32_t sent = 0;   // "_sent"
};

struct RfidEvent {
    std::uint32_t idx = 0;
    std::string rfid;
    std::int32_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint8_t type = 0;
};

// One element of an event-list page: an event or the paging record.
using AllEventsItem = std::variant<RfidEvent, EventsMeta>;

Result<IdResponse> read_id_response(std::string_view body);
Result<SystemInfo> read_system_info(std::string_view body);
Result<StatusResponse> read_status_response(std::string_view body);
Result<OtaDataResponse> read_ota_data_response(std::string_view body);
Result<WifiScanResponse> read_wifi_scan_response(std::string_view body);
Result<WifiStatusResponse> read_wifi_status_response(std::string_view body);
Result<std::vector<AllEventsItem>> read_all_events(std::string_view body);

// Requests, written as compact JSON in the key order below.

struct OtaStartRequest {
    std::uint32_t size = 0;
    std::uint8_t version = 0;
};

struct DateRequest {
    std::uint8_t year = 0;  // year minus 2000
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
};

struct TimeRequest {
    std::int64_t time = 0;
};

struct AliasRequest {
    std::string alias;
};

struct WifiDataRequest {
    std::string ssid;
    std::string password;
};

std::string write_json(const OtaStartRequest& request);
std::string write_json(const DateRequest& request);
std::string write_json(const TimeRequest& request);
std::string write_json(const AliasRequest& request);
std::string write_json(const WifiDataRequest& request);

}  // namespace quorv::wifi
