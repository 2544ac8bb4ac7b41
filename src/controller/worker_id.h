#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace quorv::controller {

// A worker id the window hands over: below 0 stands for no worker.
inline std::optional<std::int64_t> worker_id_of(qint64 worker_id) {
    return worker_id >= 0 ? std::optional<std::int64_t>(worker_id) : std::nullopt;
}

}  // namespace quorv::controller
