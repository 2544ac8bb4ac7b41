#pragma once

class QThread;

namespace quorv {
class AppWindow;
}

// Threads whose subsystems are not built yet.
namespace quorv::stand_in {

// The keyboard reader listener: registers its handler of the reader settings (a stand-in that logs)
// and starts a thread that has nothing to listen to yet.
QThread* spawn_keyboard_reader(AppWindow& window);

}  // namespace quorv::stand_in
