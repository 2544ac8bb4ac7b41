#include "controller/fetch_state.h"

#include "common/log.h"

namespace quorv::controller {

FetchRoutine::FetchRoutine(Sender<usb::HidCommand> hid, Sender<usb::CdcCommand> cdc,
                           Sender<wifi::WifiCommand> wifi)
    : hid_(std::move(hid)), cdc_(std::move(cdc)), wifi_(std::move(wifi)) {}

void FetchRoutine::fetch_device_events(const FetchTarget& target) const {
    switch (target.link.kind) {
    case FetchLink::Kind::Hid:
        if (!hid_.send(usb::hid_command::ReadEvents{target.link.address}))
            log::error("Błąd wysyłania ReadEvents (HID): kanał zamknięty");
        break;
    case FetchLink::Kind::Cdc:
        if (!cdc_.send(usb::cdc_command::ReadEvents{target.link.address})) log::error("Błąd wysyłania ReadEvents (CDC): kanał zamknięty");
        break;
    case FetchLink::Kind::Wifi:
        if (!wifi_.send(wifi::command::ReadEvents{target.link.address}))
            log::error("Błąd wysyłania ReadEvents (WiFi): kanał zamknięty");
        break;
    }
}

}  // namespace quorv::controller
