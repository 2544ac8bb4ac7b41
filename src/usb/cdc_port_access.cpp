/*
 * Finds CDC ports by the USB vendor and product numbers of the recorders, and searches the noted
 * identities in order for the port that carries a given one.
 */
#include "usb/cdc_port_access.h"

#include "platform/serial_port_enumerator.h"
#include "usb/recorder_ids.h"

namespace quorv::usb {

std::vector<std::string> find_cdc_ports(const std::string& excluded) {
    return find_serial_ports(kCdcRecorderVendor, kCdcRecorderProduct, excluded);
}

std::optional<std::string> port_of_identity(const CdcThreadState& state, const std::string& mac) {
    for (const auto& [port, identity] : state.port_identities)
        if (identity == mac) return port;
    return std::nullopt;
}

}  // namespace quorv::usb
