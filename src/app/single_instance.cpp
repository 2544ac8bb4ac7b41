/*
 * Turns the outcome of taking the instance lock into a go-on or stop answer for start-up.
 */
#include "app/single_instance.h"

#include "platform/instance_lock.h"
#include "platform/message_box.h"

namespace quorv::app {

bool ensure_single_instance() {
    // The value is only a status, so returning from here releases nothing.
    const auto lock = platform::acquire_instance_lock(platform::instance_lock_folder(), single_instance_lock_name);
    if (lock != platform::InstanceLock::held_by_other) return true;
    platform::show_error_box("Aplikacja już uruchomiona",
                             "QUORV jest już uruchomiony.\n\nNie można otworzyć drugiej instancji jednocześnie — "
                             "sprawdź pasek zadań.");
    return false;
}

}  // namespace quorv::app
