#pragma once

#include <functional>

namespace quorv::keyboard_rfid {

// Runs `body` on a new thread that nobody joins; its thread object goes once it has finished.
void start_detached_thread(std::function<void()> body);

}  // namespace quorv::keyboard_rfid
