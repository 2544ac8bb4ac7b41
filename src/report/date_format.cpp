/*
 * Holds the format in an atomic, so threads may read and set it at once without a data race.
 */
#include "report/date_format.h"

#include <atomic>

namespace quorv::report {

namespace {
std::atomic<unsigned> g_date_format{0};
}

unsigned date_format() { return g_date_format.load(std::memory_order_relaxed); }

void set_date_format(unsigned format) { g_date_format.store(format, std::memory_order_relaxed); }

}  // namespace quorv::report
