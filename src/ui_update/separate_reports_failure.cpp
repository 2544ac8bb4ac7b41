/*
 * Turns the outcome of a run of separate reports into the popup's texts: the folder, the shared
 * reason if there is one, and a shortened list each for the files not written and those written.
 * Whether all failures share one reason is decided first, because it settles both where the reason
 * is told and how each failed file is named. With no failed file every text stays empty.
 */
#include "ui_update/separate_reports_failure.h"

#include "contract/file_failure_text.h"

#include <QStringList>

#include <algorithm>
#include <filesystem>

namespace quorv {
namespace {

QString file_name(const std::string& path) {
    return QString::fromStdString(std::filesystem::path(path).filename().string());
}

// The heading, the first names, and "…i jeszcze N" for the names left out.
QString listing(const UiTexts& texts, const QString& heading, const QStringList& names) {
    // With 7 names and a limit of 5 this gives the heading, five names and a last line for the
    // other 2; with exactly 5 there is no last line.
    QStringList lines{heading};
    const auto shown = std::min<qsizetype>(names.size(), kShownReportNames);
    lines += names.first(shown);
    if (names.size() > shown) lines += texts.get_lbl_reports_more().arg(names.size() - shown);
    return lines.join('\n');
}

bool one_reason(const report::SeparateReports& outcome) {
    // On an empty list all_of never calls the test, so front() is not reached.
    return std::all_of(outcome.not_written.begin(), outcome.not_written.end(),
                       [&](const auto& file) { return file.reason == outcome.not_written.front().reason; });
}

}  // namespace

SeparateReportsFailure separate_reports_failure(const UiTexts& texts, const report::SeparateReports& outcome) {
    SeparateReportsFailure failure;
    if (outcome.not_written.empty()) return failure;
    const auto total = outcome.written.size() + outcome.not_written.size();
    const bool shared = one_reason(outcome);
    // The folder comes from the first failed file alone, so it describes the run only when the
    // files were meant for one folder.
    failure.folder =
        QString::fromStdString(std::filesystem::path(outcome.not_written.front().path).parent_path().string());
    if (shared) failure.reason = file_failure_text(texts, outcome.not_written.front().reason);

    QStringList names;
    for (const auto& file : outcome.not_written)
        names += shared ? file_name(file.path)
                        : file_name(file.path) + QStringLiteral(": ") + file_failure_text(texts, file.reason);
    // The first arg fills the lowest-numbered place in the text, so the count goes before the
    // total: 2 failed and 5 written read as 2 of 7.
    failure.not_written = listing(
        texts, texts.get_lbl_reports_not_written().arg(outcome.not_written.size()).arg(total), names);

    if (outcome.written.empty()) return failure;
    QStringList written;
    for (const auto& path : outcome.written) written += file_name(path);
    failure.written = listing(texts, texts.get_lbl_reports_written().arg(outcome.written.size()).arg(total), written);
    return failure;
}

}  // namespace quorv
