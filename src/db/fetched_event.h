#pragma once

#include "common/fetched_event.h"

namespace quorv::db {

using quorv::FetchedEvent;

}  // namespace quorv::db
