#include "update/firmware.h"

#include "common/channel.h"
#include "common/log.h"
#include "update/https_get.h"
#include "update/manifest_fetch.h"
#include "update/sha256.h"

#include <new>

namespace quorv::update {
namespace {

std::string version_text(int number) { return "1.0." + std::to_string(number); }

}  // namespace

int effective_firmware_number(std::uint8_t reported) { return reported <= 4 ? reported + 1 : reported; }

std::optional<FirmwareInfo> firmware_entry_for_model(const UpdateManifest& manifest, int model) {
    if (!manifest.firmware) return std::nullopt;
    const FirmwareManifest& firmware = *manifest.firmware;
    if (model == 512) return firmware.k512w_debug ? firmware.k512w_debug : firmware.k512w;
    if (model == 513) return firmware.k513w_debug ? firmware.k513w_debug : firmware.k513w;
    return std::nullopt;
}

void check_firmware_for_device(UpdateResults& results, std::optional<UpdateManifest>& cache, const std::string& mac,
                               int model, std::uint8_t firmware, const UpdateTimings& timings) {
    log::info("Sprawdzanie dostępności aktualizacji firmware dla " + mac + " (model=" + std::to_string(model) +
              ", wersja=" + std::to_string(firmware) + ")");
    results.firmware_checking(mac, firmware);
    if (!cache) {
        auto fetched = fetch_manifest(timings);
        if (auto* manifest = std::get_if<UpdateManifest>(&fetched)) cache = std::move(*manifest);
    }
    if (!cache) {
        log::warn("Nie udało się pobrać manifestu aktualizacji dla " + mac + " — sprawdzanie wersji przerwane");
        results.manifest_unavailable(mac);
        return;
    }
    if (!cache->firmware) {
        log::warn("Manifest aktualizacji nie zawiera sekcji firmware (mac=" + mac + ")");
        results.no_firmware_section(mac);
        return;
    }
    const auto entry = firmware_entry_for_model(*cache, model);
    if (!entry) {
        log::warn("Brak firmware dla modelu " + std::to_string(model) + " (mac=" + mac + ")");
        results.no_firmware_for_model(mac);
        return;
    }
    const int effective = effective_firmware_number(firmware);
    if (entry->version > effective) {
        log::info("Aktualizacja dostępna dla " + mac + ": " + std::to_string(effective) + " -> " +
                  version_text(entry->version));
        const auto size = static_cast<std::int32_t>(static_cast<std::uint32_t>(entry->file_size_bytes));
        results.firmware_available(mac, entry->version, entry->release_notes, size);
    } else {
        log::info("Firmware " + mac + " jest aktualne (" + version_text(effective) + ")");
        results.firmware_current(mac);
    }
}

std::variant<FirmwareImage, std::string> download_firmware(const std::string& url, std::uint64_t expected_size,
                                                           const std::string& expected_digest, const std::string& mac,
                                                           UpdateResults& results, const UpdateTimings& timings) {
    FirmwareImage image;
    try {
        image.bytes.reserve(static_cast<std::size_t>(expected_size));
    } catch (const std::exception&) {
        // grows as the bytes arrive
    }
    Sha256 digest;
    std::uint64_t downloaded = 0;
    int last_percent = 0;
    const AnswerSink sink{nullptr, [&](std::string_view chunk) {
                              image.bytes.append(chunk);
                              digest.add(chunk.data(), chunk.size());
                              downloaded += chunk.size();
                              const int percent =
                                  expected_size == 0 ? 0 : static_cast<int>(downloaded * 100 / expected_size);
                              if (percent != last_percent) {
                                  last_percent = percent;
                                  results.firmware_download_percent(mac, percent);
                              }
                              return true;
                          }};
    const GetOutcome outcome = https_get(url, GetLimits{.stall = timings.stall}, sink);
    if (outcome.failure == GetFailure::Body || outcome.failure == GetFailure::Stopped)
        return std::string("error decoding response body");
    if (outcome.failure != GetFailure::None) return outcome.error;
    if (!digest_matches(digest.hex(), expected_digest))
        return std::string("Weryfikacja sumy kontrolnej firmware nie powiodla sie");
    return image;
}

void download_firmware_for_device(UpdateResults& results, const UpdateManifest& manifest, const std::string& mac,
                                  int model, const std::optional<std::string>& address, const FirmwareLinks& links,
                                  const UpdateTimings& timings) {
    const auto resume_wifi = [&] {
        if (address && links.resume_discovery) links.resume_discovery();
    };
    const auto entry = firmware_entry_for_model(manifest, model);
    if (!entry) {
        resume_wifi();
        results.firmware_missing(mac);
        return;
    }
    const int number = entry->version;
    results.firmware_download_started(mac, version_text(number), number);
    auto result = download_firmware(entry->download_url, entry->file_size_bytes, entry->checksum_sha256, mac, results, timings);
    if (auto* error = std::get_if<std::string>(&result)) {
        resume_wifi();
        results.firmware_download_failed(mac, "Pobieranie firmware nie powiodlo sie: " + *error);
        return;
    }
    std::string bytes = std::move(std::get<FirmwareImage>(result).bytes);
    const auto version = static_cast<std::uint32_t>(number);
    const bool handed_over =
        address ? links.wifi_upload && links.wifi_upload(std::move(bytes), *address, mac, version)
                : links.usb_upload && links.usb_upload(mac, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), version);
    if (!handed_over) {
        // The link's thread has ended: nothing will upload the image.
        resume_wifi();
        results.firmware_handover_failed(mac, "Blad podczas aktualizacji: " + std::string(kSendErrorText));
        return;
    }
    results.firmware_handed_over(mac);
}

}  // namespace quorv::update
