#pragma once

#include "wifi/http_client.h"
#include "wifi/wifi_command.h"
#include "wifi/wifi_results.h"

namespace quorv::wifi {

inline constexpr std::size_t kOtaChunkSize = 4096;

// Announces the image, sends it in chunks advanced by what the recorder acknowledges, then
// waits for the recorder to restart; every stage goes to `results`.
void wifi_ota_update(const HttpClient& client, const command::StartFirmwareUpdate& update, WifiResults& results);

}  // namespace quorv::wifi
