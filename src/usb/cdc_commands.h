#pragma once

#include "usb/cdc_command.h"
#include "usb/cdc_link.h"

namespace quorv::usb {

// Runs one command on the addressed recorder's open port and hands its result to the link's results.
void run_cdc_command(const CdcLink& link, CdcThreadState& state, CdcCommand command);

}  // namespace quorv::usb
