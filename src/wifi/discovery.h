#pragma once

#include "common/result.h"
#include "wifi/discovered_recorders.h"
#include "wifi/firmware_check_macs.h"
#include "wifi/http_client.h"
#include "wifi/wifi_results.h"

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorv::wifi {

// What one discovery run shares with its probes.
struct DiscoveryRun {
    const HttpClient& client;
    WifiResults& results;
    std::shared_ptr<FirmwareCheckMacs> checked;
    const std::atomic<bool>& ota_pending;
    std::set<std::string> previous;  // MACs found by the previous run
};

// Probes every candidate at once and replaces `discovered` with the recorders that answered.
void search_devices(const HttpClient& client, DiscoveredRecorders& discovered, const std::vector<std::string>& names,
                    WifiResults& results, std::shared_ptr<FirmwareCheckMacs> checked,
                    const std::atomic<bool>& ota_pending);

// (MAC, network address) of a candidate that answered as itself.
std::optional<std::pair<std::string, std::string>> probe_candidate(const DiscoveryRun& run, const std::string& name);

// Asks systeminfo then /id; the MAC when the recorder answered as `expected_mac`.
Result<std::string> probe_device(const DiscoveryRun& run, const std::string& address, const std::string& url,
                                 const std::string& expected_mac);

// The MAC a candidate name stands for ("a1b2c3d4e5f6" or "a1b2c3d4e5f6.local" give A1:B2:C3:D4:E5:F6).
std::string candidate_mac(const std::string& address);

}  // namespace quorv::wifi
