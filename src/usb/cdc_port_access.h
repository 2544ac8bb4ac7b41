#pragma once

#include "usb/cdc_link.h"
#include "usb/recorder_handle.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorv::usb {

// The serial ports of the CDC recorders (USB 0x303A:0x4004) plus those of QUORV_SERIAL_PORTS,
// without `excluded`. Never fails.
std::vector<std::string> find_cdc_ports(const std::string& excluded = {});

// The port that carries this identity, or nothing.
std::optional<std::string> port_of_identity(const CdcThreadState& state, const std::string& mac);

// Takes the port out of open_ports for the length of `operation` and puts it back while the
// handle still holds it. Nothing when the recorder has no open port.
template <class Operation>
auto with_cdc_port(CdcThreadState& state, const std::string& mac, const LinkTimings& timings, Operation&& operation)
    -> std::optional<std::invoke_result_t<Operation, RecorderHandle&>> {
    const auto port_name = port_of_identity(state, mac);
    if (!port_name) return std::nullopt;
    auto entry = state.open_ports.find(*port_name);
    if (entry == state.open_ports.end()) return std::nullopt;
    RecorderHandle handle = cdc_handle(std::move(entry->second), timings);
    state.open_ports.erase(entry);
    auto result = std::forward<Operation>(operation)(handle);
    if (auto* cdc = std::get_if<Cdc>(&handle.link); cdc && cdc->port) state.open_ports[*port_name] = std::move(cdc->port);
    return result;
}

}  // namespace quorv::usb
