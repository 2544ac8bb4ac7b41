#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the two starts of a recorder firmware update: UiFirmware.update_firmware (the update
// server's image, through the update thread) and UiDevices.import_firmware (a file the user picks,
// straight to the recorder's link). Both fill the progress popup's values and open it.
void register_firmware_handlers(const HandlerContext& context);

}  // namespace quorv::controller
