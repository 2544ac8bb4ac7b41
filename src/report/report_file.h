#pragma once

#include "platform/file_failure.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::report {

// Why a report file was not written: the failure the user is told (its kind and the system's or the
// library's text) and the writer's own error, which the log gives.
struct ReportError {
    platform::FileFailure failure;
    std::string text;

    bool operator==(const ReportError&) const = default;
};
// The error of a failure the writer tells in the failure's own text.
ReportError report_error(platform::FileFailure failure);

// Why a step did not write its file; nothing on success.
using MaybeError = std::optional<ReportError>;

// What became of the files of one run of separate reports, each list in the order they were asked for.
struct SeparateReports {
    struct NotWritten {
        std::string path;
        platform::FileFailure reason;
    };
    std::vector<std::string> written;  // paths
    std::vector<NotWritten> not_written;
};

enum class ReportFormat { Csv, Xlsx, Pdf };

// The text after the last dot of the file name; nothing when the name has no dot
// or its only dot is its first character.
std::optional<std::string> file_extension(const std::string& path);

// "csv", "xlsx" or "pdf" exactly; logs `what`, the quoted path and the extension.
std::optional<ReportFormat> report_format_of(const std::string& path, std::string_view what);

// Opens a written report with the desktop's program for its type, without waiting.
// Does nothing while QUORV_NO_OPEN is set.
void open_report_file(const std::string& path);

}  // namespace quorv::report
