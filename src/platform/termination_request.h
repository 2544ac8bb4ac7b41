#pragma once

#include <functional>

namespace quorv::platform {

// Turns SIGTERM, SIGINT and SIGHUP (the session, the terminal or the user asking the program to end,
// as a close request does on other systems) into a call of `handler` on the thread running the Qt
// event loop; SIGINT and SIGHUP stay ignored when the program was started with them ignored (nohup).
// Call once, after the QApplication exists.
void on_termination_request(std::function<void()> handler);

}  // namespace quorv::platform
