#include "controller/stand_in_handlers.h"

#include "common/log.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"

#include <string>

namespace quorv::controller {
namespace {

// A handler whose subsystem is not built yet: logs that it was raised, changes nothing.
template <class R = void>
auto stand_in(const char* handler) {
    return [handler](const auto&...) -> R {
        log::info(std::string(handler) + " (not built yet)");
        return R{};
    };
}

}  // namespace

void register_recorder_stand_in_handlers(const HandlerContext& context) {
    if (!context.window) return;
    AppWindow& window = *context.window;
    auto& devices = window.global<UiDevices>();
    window.global<UiFirmware>().on_update_firmware(stand_in("handle_update_firmware"));
    devices.on_import_firmware(stand_in("import_firmware"));
}

}  // namespace quorv::controller
