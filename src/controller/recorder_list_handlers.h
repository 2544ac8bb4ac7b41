#pragma once

namespace quorv::controller {

struct HandlerContext;

// The handlers that start recorder discovery and store the recorders the link threads find:
// AppWindow.discover_devices sends SearchDevices with the recorder rows' MACs to the WiFi thread;
// UiDevices.insert_mac sends InsertMac and UiDevices.delete_device sends DeleteDevice to the database worker.
void register_recorder_list_handlers(const HandlerContext& context);

}  // namespace quorv::controller
