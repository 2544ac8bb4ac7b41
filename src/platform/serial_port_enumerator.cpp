#include "platform/serial_port_enumerator.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <cstdlib>

namespace quorv {
namespace {

std::vector<std::string> extra_ports_from_environment() {
    std::vector<std::string> out;
    const char* value = std::getenv("QUORV_SERIAL_PORTS");
    if (!value) return out;
    std::string_view rest(value);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const auto item = rest.substr(0, colon);
        if (!item.empty()) out.emplace_back(item);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return out;
}

}  // namespace

std::vector<std::string> find_serial_ports(std::uint16_t vendor_id, std::uint16_t product_id,
                                           std::string_view excluded) {
    std::vector<std::string> out;
    auto add = [&](std::string path) {
        if (path.empty() || path == excluded) return;
        if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
    };
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.hasVendorIdentifier() && info.hasProductIdentifier() && info.vendorIdentifier() == vendor_id &&
            info.productIdentifier() == product_id)
            add(info.systemLocation().toStdString());
    }
    for (auto& path : extra_ports_from_environment()) add(std::move(path));
    return out;
}

}  // namespace quorv
