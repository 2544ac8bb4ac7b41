#pragma once


namespace quorv::controller {

struct HandlerContext;

// Installs the event download run: AppWindow.fetch_devices_start reads every connected recorder,
// UiDevices.fetch_device_events one; AppWindow.register_events stores the rows of the recorder
// being read and AppWindow.fetch_step moves on to the next one. Recorders are read one at a time.
void register_fetch_handlers(const HandlerContext& context);

}  // namespace quorv::controller
