#pragma once

#include "platform/file_failure.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorv::report {

// Why a step did not write its file (the library's text for a failure of its own); nothing on success.
using MaybeError = std::optional<platform::FileFailure>;

enum class ReportFormat { Csv, Xlsx, Pdf };

// The text after the last dot of the file name; nothing when the name has no dot
// or its only dot is its first character.
std::optional<std::string> file_extension(const std::string& path);

// "csv", "xlsx" or "pdf" exactly; logs `what`, the quoted path and the extension.
std::optional<ReportFormat> report_format_of(const std::string& path, std::string_view what);

// Creates or replaces the file with `bytes`.
MaybeError write_whole_file(const std::string& path, std::string_view bytes);

// Opens a written report with the desktop's program for its type, without waiting.
// Does nothing while QUORV_NO_OPEN is set.
void open_report_file(const std::string& path);

}  // namespace quorv::report
