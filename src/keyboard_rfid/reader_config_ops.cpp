#include "keyboard_rfid/reader_config_ops.h"

#include "common/log.h"

#include <span>
#include <thread>

namespace quorv::keyboard_rfid {

std::optional<std::string> ReaderConfigOps::find_interface(bool vendor) {
    std::string error;
    if (!hid_.init(error)) {
        if (vendor) log::error("[keyboard_rfid] hid_init nieudane: " + error);
        return std::nullopt;
    }
    for (const HidDeviceInfo& info : hid_.enumerate(reader_vendor_id, reader_product_id))
        if ((info.interface_number == reader_config_interface) == vendor) return info.path;
    return std::nullopt;
}

std::optional<std::string> ReaderConfigOps::find_vendor_interface() { return find_interface(true); }

std::optional<std::string> ReaderConfigOps::find_keyboard_interface() { return find_interface(false); }

std::unique_ptr<HidDevice> ReaderConfigOps::open_vendor_interface(const std::string& path, bool log) {
    std::string error;
    auto device = hid_.open(path, error);
    if (!device && log) log::error("[keyboard_rfid] CreateFileW nieudane dla " + path + ": " + error);
    return device;
}

bool ReaderConfigOps::set_feature_report(const std::string& path, const FeatureReport& report) {
    auto device = open_vendor_interface(path, true);
    if (!device) return false;
    std::string error;
    if (!device->send_feature_report(report, error)) {
        log::error("[keyboard_rfid] HidD_SetFeature nieudane dla " + path);
        return false;
    }
    return true;
}

bool ReaderConfigOps::get_feature_report(const std::string& path, FeatureReport& report) {
    auto device = open_vendor_interface(path, true);
    if (!device) return false;
    std::string error;
    if (device->get_feature_report(report, error) < 0) {
        log::warn("[keyboard_rfid] HidD_GetFeature nieudane dla " + path);
        return false;
    }
    return true;
}

std::optional<FeatureReport> ReaderConfigOps::query_reader_status(const std::string& path) {
    const FeatureReport request = pad_report(reader_status_request);
    if (log::debug_enabled())
        log::debug("[keyboard_rfid] SET_REPORT (zapytanie o status), wysyłam: " + hex_dump(request));
    if (!set_feature_report(path, request)) return std::nullopt;
    std::this_thread::sleep_for(timings_.query_pause);
    FeatureReport reply{};
    reply[0] = 1;
    if (!get_feature_report(path, reply)) return std::nullopt;
    if (log::debug_enabled()) log::debug("[keyboard_rfid] GET_REPORT (status): " + hex_dump(reply));
    return reply;
}

bool ReaderConfigOps::write_reader_config(const std::string& path) {
    // The keyboard interface is opened and closed first; nothing depends on it.
    if (const auto keyboard = find_keyboard_interface()) open_vendor_interface(*keyboard, false);

    auto device = open_vendor_interface(path, true);
    if (!device) {
        log::error("[keyboard_rfid] Nie udało się otworzyć interfejsu vendor do zapisu.");
        return false;
    }
    std::this_thread::sleep_for(timings_.write_pause);
    const FeatureReport config = pad_report(reader_config_write);
    if (log::debug_enabled())
        log::debug("[keyboard_rfid] SET_REPORT (zapis nowej konfiguracji), wysyłam: " + hex_dump(config));
    std::string error;
    if (!device->send_feature_report(config, error)) {
        log::error("[keyboard_rfid] HidD_SetFeature nieudane.");
        return false;
    }
    FeatureReport confirm{};
    confirm[0] = 2;
    const bool ok = device->get_feature_report(confirm, error) >= 0;
    if (log::debug_enabled())
        log::debug(std::string("[keyboard_rfid] GET_REPORT (ReportID=2, krok zatwierdzający po zapisie): ok=") +
                   (ok ? "true" : "false") + " " + hex_dump(std::span(confirm).first(20)));
    return true;
}

bool ReaderConfigOps::reconfigure_reader(const std::string& path) {
    if (!write_reader_config(path)) return false;
    std::this_thread::sleep_for(timings_.verify_pause);
    const auto reply = query_reader_status(path);
    if (!reply) {
        log::warn("[keyboard_rfid] Nie udało się zweryfikować zapisu (odczyt statusu po zapisie nieudany).");
        return false;
    }
    const bool ok = reader_status_ok(*reply);
    if (!ok)
        log::warn("[keyboard_rfid] Po zapisie konfiguracji status wciąż niepoprawny: flags=" + hex_byte((*reply)[13]) +
                  " (oczekiwano " + hex_byte(0x07) + "), format=" + hex_byte((*reply)[17]) + " (oczekiwano " +
                  hex_byte(0x00) + ")");
    return ok;
}

}  // namespace quorv::keyboard_rfid
