#pragma once

// The process-wide date format of the report texts (0 day first, 1 year first, 2 month
// first). The settings set it; the reports read it once per report, so one file never
// mixes two formats.
namespace quorv::report {

unsigned date_format();
void set_date_format(unsigned format);

}  // namespace quorv::report
