/*
 * Gives a default-made row the current UTC second as start and end, each read separately.
 */
#include "report/report_types.h"

namespace quorv::report {

ReportRow::ReportRow()
    : start(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())),
      end(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())) {}

}  // namespace quorv::report
