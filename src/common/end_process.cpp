/*
 * Flushes by hand before std::_Exit, which runs no destructors or atexit handlers.
 */
#include "common/end_process.h"

#include "common/log.h"

#include <cstdio>
#include <cstdlib>

namespace quorv {

void end_process(int code) {
    log::flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace quorv
