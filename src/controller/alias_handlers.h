#pragma once


namespace quorv::controller {

struct HandlerContext;

// Installs UiDevices.save_alias (to the recorder over CDC or WiFi, else straight to the database,
// after the duplicate check) and UiDevices.alias_confirmed (a recorder took the alias: store it).
void register_alias_handlers(const HandlerContext& context);

}  // namespace quorv::controller
