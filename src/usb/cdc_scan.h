#pragma once

#include "usb/cdc_link.h"

#include <string>

namespace quorv::usb {

// An identity of at most 8 characters is a pseudo MAC ("K512W", "K513W-2"); a MAC text has 17.
bool is_pseudo_mac(const std::string& identity);

// One scan of the serial ports: drops the ports that went away, identifies the new ones, reports
// arrivals, returns and departures, and sets the clock and takes the alias of each arrival.
void cdc_scan(const CdcLink& link, CdcThreadState& state);

}  // namespace quorv::usb
