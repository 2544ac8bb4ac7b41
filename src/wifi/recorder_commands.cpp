#include "wifi/recorder_commands.h"

#include "common/log.h"
#include "wifi/endpoints.h"
#include "wifi/recorder_names.h"

#include <algorithm>
#include <set>

namespace quorv::wifi {

using namespace std::chrono;

void wifi_set_alias(const HttpClient& client, const command::SetAlias& command, WifiResults& results) {
    const auto reply = post_alias(client, base_url(command.address), command.alias);
    if (reply) log::info("WiFi SetAlias OK for " + command.address);
    else log::error("WiFi SetAlias error for " + command.address + ": " + reply.error().message);
    results.alias_result(command.mac, command.alias, reply.ok(), command.save);
}

void wifi_query_status(const HttpClient& client, const std::string& address, const std::string& mac,
                       WifiResults& results) {
    const auto reply = get_wifi_status(client, base_url(address));
    if (!reply) {
        log::error("WiFi WifiStatus error for " + address + ": " + reply.error().message);
        results.wifi_status_failed(mac);
        return;
    }
    results.wifi_status(mac, reply->ssid, reply->net_connected);
}

DateRequest recorder_date(const OffsetDateTime& time) {
    const auto local = time.utc + time.offset + hours(1);
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss clock(local - day);
    return DateRequest{static_cast<std::uint8_t>(static_cast<int>(date.year()) - 2000),
                       static_cast<std::uint8_t>(static_cast<unsigned>(date.month())),
                       static_cast<std::uint8_t>(static_cast<unsigned>(date.day())),
                       static_cast<std::uint8_t>(clock.hours().count()),
                       static_cast<std::uint8_t>(clock.minutes().count()),
                       static_cast<std::uint8_t>(clock.seconds().count())};
}

std::int64_t recorder_unix_time(const OffsetDateTime& time) {
    return (time.utc + hours(1)).time_since_epoch().count();
}

void wifi_set_datetime(const HttpClient& client, const OffsetDateTime& time, const std::string& address,
                       const std::string& mac, WifiResults& results) {
    const std::string url = base_url(address);
    const auto date = post_date(client, url, recorder_date(time));
    if (date) log::info("WiFi SetDateTime /api/date OK for " + address);
    else log::error("WiFi SetDateTime /api/date error for " + address + ": " + date.error().message);
    const auto unix_time = post_time(client, url, recorder_unix_time(time));
    if (unix_time) log::info("WiFi SetDateTime /time OK for " + address);
    else log::error("WiFi SetDateTime /time error for " + address + ": " + unix_time.error().message);
    results.time_sync(mac, date.ok() && unix_time.ok());
}

std::vector<std::string> networks_by_strength(const std::vector<WifiScanNetwork>& networks) {
    std::vector<WifiScanNetwork> kept;
    std::set<std::string> seen;
    for (const auto& network : networks)
        if (!network.ssid.empty() && seen.insert(network.ssid).second) kept.push_back(network);
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.rssi > b.rssi; });
    std::vector<std::string> names;
    for (auto& network : kept) names.push_back(std::move(network.ssid));
    return names;
}

void wifi_scan_networks(const HttpClient& client, const std::string& address, const std::string& mac,
                        WifiResults& results) {
    const auto reply = get_wifi_scan(client, base_url(address));
    std::vector<std::string> names;
    if (reply) names = networks_by_strength(reply->networks);
    else log::error("WiFi ScanNetworks error for " + address + ": " + reply.error().message);
    log::debug("WiFi ScanNetworks: " + std::to_string(names.size()) + " sieci");
    results.networks(mac, std::move(names));
}

void wifi_set_wifi_network(const HttpClient& client, const std::string& ssid, const std::string& password,
                           const std::string& address, const std::string& mac, WifiResults& results) {
    const auto reply = post_wifi_data(client, base_url(address), ssid, password);
    if (reply) log::info("WiFi SetWifiNetwork OK for " + address);
    else log::error("WiFi SetWifiNetwork error for " + address + ": " + reply.error().message);
    wifi_query_status(client, address, mac, results);
}

}  // namespace quorv::wifi
