#include "controller/fetch_state.h"

#include "common/send_or_log.h"

namespace quorv::controller {

FetchRoutine::FetchRoutine(Sender<usb::HidCommand> hid, Sender<usb::CdcCommand> cdc,
                           Sender<wifi::WifiCommand> wifi)
    : hid_(std::move(hid)), cdc_(std::move(cdc)), wifi_(std::move(wifi)) {}

void FetchRoutine::fetch_device_events(const FetchTarget& target) const {
    switch (target.link.kind) {
    case FetchLink::Kind::Hid:
        send_or_log("ReadEvents (HID)", hid_, usb::hid_command::ReadEvents{target.link.address});
        break;
    case FetchLink::Kind::Cdc:
        send_or_log("ReadEvents (CDC)", cdc_, usb::cdc_command::ReadEvents{target.link.address});
        break;
    case FetchLink::Kind::Wifi:
        send_or_log("ReadEvents (WiFi)", wifi_, wifi::command::ReadEvents{target.link.address});
        break;
    }
}

}  // namespace quorv::controller
