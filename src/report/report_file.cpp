/*
 * Derives a report's format from its file name, wraps a file failure as a report error and hands a
 * finished report to the desktop.
 */
#include "report/report_file.h"

#include "common/log.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <cstdlib>
#include <filesystem>

namespace quorv::report {

namespace {

std::string debug_quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Only the file name is searched, so a dot in a folder name does not count: "a.b/report" gives
// nothing and "x.old.pdf" gives "pdf". A name ending in a dot gives an empty extension, not
// nothing.
std::optional<std::string> file_extension(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    return name.substr(dot + 1);
}

std::optional<ReportFormat> report_format_of(const std::string& path, std::string_view what) {
    const auto extension = file_extension(path);
    // Logged before the checks, so refused paths appear too; "A.PDF" is logged as Some("PDF") and
    // then matches no format.
    log::info(std::string(what) + debug_quoted(path) + " with extension: " +
              (extension ? "Some(" + debug_quoted(*extension) + ")" : std::string("None")));
    if (!extension) return std::nullopt;
    if (*extension == "csv") return ReportFormat::Csv;
    if (*extension == "xlsx") return ReportFormat::Xlsx;
    if (*extension == "pdf") return ReportFormat::Pdf;
    return std::nullopt;
}

ReportError report_error(platform::FileFailure failure) {
    // The text must be copied before the next line moves `failure` away.
    std::string text = failure.system_text;
    return {std::move(failure), std::move(text)};
}

void open_report_file(const std::string& path) {
    if (std::getenv("QUORV_NO_OPEN")) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace quorv::report
