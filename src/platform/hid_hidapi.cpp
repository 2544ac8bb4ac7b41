#include "platform/hid_hidapi.h"

#include <hidapi/hidapi.h>

#include <QString>

#include <mutex>

namespace quorv {
namespace {

std::string error_text(hid_device* device, const char* fallback) {
    const wchar_t* text = hid_error(device);
    if (!text) return fallback;
    return QString::fromWCharArray(text).toStdString();
}

class HidapiDevice : public HidDevice {
public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override {
        std::lock_guard hold(hid_library_lock());
        hid_close(device_);
    }
    HidapiDevice(const HidapiDevice&) = delete;
    HidapiDevice& operator=(const HidapiDevice&) = delete;

    bool write(std::span<const std::uint8_t> report, std::string& error) override {
        if (hid_write(device_, report.data(), report.size()) < 0) {
            error = error_text(device_, "HID write failed");
            return false;
        }
        return true;
    }

    int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout, std::string& error) override {
        const int n = hid_read_timeout(device_, buffer.data(), buffer.size(), static_cast<int>(timeout.count()));
        if (n < 0) error = error_text(device_, "HID read failed");
        return n;
    }

    bool send_feature_report(std::span<const std::uint8_t> report, std::string& error) override {
        if (hid_send_feature_report(device_, report.data(), report.size()) < 0) {
            error = error_text(device_, "HID feature report failed");
            return false;
        }
        return true;
    }

    int get_feature_report(std::span<std::uint8_t> buffer, std::string& error) override {
        const int n = hid_get_feature_report(device_, buffer.data(), buffer.size());
        if (n < 0) error = error_text(device_, "HID feature report failed");
        return n;
    }

private:
    hid_device* device_;
};

}  // namespace

HidapiBackend::HidapiBackend() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::lock_guard hold(hid_library_lock());
        hid_init();
    });
}

bool HidapiBackend::init_library(std::string& error) {
    if (hid_init() == 0) return true;
    error = error_text(nullptr, "hid_init failed");
    return false;
}

std::vector<HidDeviceInfo> HidapiBackend::enumerate_devices(std::uint16_t vendor_id, std::uint16_t product_id) {
    std::vector<HidDeviceInfo> out;
    hid_device_info* list = hid_enumerate(vendor_id, product_id);
    for (const hid_device_info* entry = list; entry; entry = entry->next)
        out.push_back({QString::fromUtf8(entry->path).toStdString(), entry->vendor_id, entry->product_id,
                       entry->interface_number});
    hid_free_enumeration(list);
    return out;
}

std::unique_ptr<HidDevice> HidapiBackend::open_device(const std::string& path, std::string& error) {
    hid_device* device = hid_open_path(path.c_str());
    if (!device) {
        error = error_text(nullptr, "HID open failed");
        return nullptr;
    }
    return std::make_unique<HidapiDevice>(device);
}

}  // namespace quorv
