#include "wifi/endpoints.h"

#include "common/log.h"
#include "common/utf8.h"

namespace quorv::wifi {
namespace {

HttpRequest get(const std::string& url, std::chrono::milliseconds timeout) {
    return HttpRequest{false, url, {}, {}, timeout};
}

HttpRequest post_json(const std::string& url, std::string body, std::chrono::milliseconds timeout) {
    return HttpRequest{true, url, std::move(body), "application/json", timeout};
}

// Sends the request, logs the reply body under its tag and reads it with `read`.
template <typename Read>
auto log_wifi_rx(const HttpClient& client, const HttpRequest& request, std::string_view tag, Read read)
    -> decltype(read(std::string_view{})) {
    auto body = client.perform(request);
    if (!body) return Error{body.error().message};
    log::debug("WiFi RX [" + std::string(tag) + "]: " + *body);
    auto record = read(*body);
    if (!record) return Error{reply_parse_error(tag, record.error().message, *body)};
    return record;
}

}  // namespace

std::string reply_parse_error(std::string_view tag, const std::string& message, const std::string& body) {
    return std::string(tag) + " JSON parse error: " + message + " \u2014 body: " + std::string(utf8_first_code_points(body, 500));
}

Result<IdResponse> get_device_id(const HttpClient& client, const std::string& base) {
    return log_wifi_rx(client, get(base + "/id", client.timings().id), "id", read_id_response);
}

Result<SystemInfo> get_system_info(const HttpClient& client, const std::string& base) {
    return log_wifi_rx(client, get(base + "/api/systeminfo", client.timings().system_info), "systeminfo",
                       read_system_info);
}

Result<WifiStatusResponse> get_wifi_status(const HttpClient& client, const std::string& base) {
    return log_wifi_rx(client, get(base + "/api/wifistatus", client.timings().wifi_status), "wifistatus",
                       read_wifi_status_response);
}

Result<WifiScanResponse> get_wifi_scan(const HttpClient& client, const std::string& base) {
    return log_wifi_rx(client, get(base + "/api/wifiscan", client.timings().wifi_scan), "wifiscan",
                       read_wifi_scan_response);
}

Result<std::vector<AllEventsItem>> get_all_events(const HttpClient& client, const std::string& base,
                                                  std::uint32_t start, std::uint32_t count) {
    const std::string url =
        base + "/api/allevents?start=" + std::to_string(start) + "&count=" + std::to_string(count);
    return log_wifi_rx(client, get(url, client.timings().all_events), "allevents", read_all_events);
}

Result<StatusResponse> post_ota_start(const HttpClient& client, const std::string& base, std::uint32_t size,
                                      std::uint8_t version) {
    const auto request = post_json(base + "/api/ota/start", write_json(OtaStartRequest{size, version}),
                                   client.timings().ota_start);
    return log_wifi_rx(client, request, "ota/start", read_status_response);
}

Result<OtaDataResponse> post_ota_data(const HttpClient& client, const std::string& base, const std::string& chunk) {
    log::debug("WiFi OTA data chunk size: " + std::to_string(chunk.size()));
    auto body = client.perform(
        HttpRequest{true, base + "/api/ota/data", chunk, "application/octet-stream", client.timings().ota_data});
    if (!body) return Error{body.error().message};
    auto reply = read_ota_data_response(*body);
    if (!reply) return Error{"error decoding response body: " + reply.error().message};
    return reply;
}

Result<StatusResponse> post_date(const HttpClient& client, const std::string& base, const DateRequest& date) {
    return log_wifi_rx(client, post_json(base + "/api/date", write_json(date), client.timings().settings), "date",
                       read_status_response);
}

Result<StatusResponse> post_time(const HttpClient& client, const std::string& base, std::int64_t time) {
    return log_wifi_rx(client, post_json(base + "/time", write_json(TimeRequest{time}), client.timings().settings),
                       "time", read_status_response);
}

Result<StatusResponse> post_alias(const HttpClient& client, const std::string& base, const std::string& alias) {
    return log_wifi_rx(client,
                       post_json(base + "/api/alias", write_json(AliasRequest{alias}), client.timings().settings),
                       "alias", read_status_response);
}

Result<StatusResponse> post_wifi_data(const HttpClient& client, const std::string& base, const std::string& ssid,
                                      const std::string& password) {
    const auto request =
        post_json(base + "/wifidata", write_json(WifiDataRequest{ssid, password}), client.timings().settings);
    return log_wifi_rx(client, request, "wifidata", read_status_response);
}

}  // namespace quorv::wifi
