#include "controller/worker_rows.h"

#include "platform/unicode_case.h"

#include <QString>

#include <algorithm>
#include <array>

namespace quorv::controller {
namespace {

bool contains_lowered(const std::string& text, const std::string& needle) {
    return platform::to_lower(text).find(needle) != std::string::npos;
}

const std::string& sort_key(const UiWorkerRow& row, int column) {
    switch (column) {
        case 0: return row.full_name;
        case 1: return row.position;
        case 2: return row.department;
        default: return row.tags;
    }
}

// Letters and digits of every script; Qt has no Other_Alphabetic test, so letter and number
// categories stand for the Alphabetic property.
bool is_name_character(char32_t c) {
    return QChar::isLetterOrNumber(c) || c == U'-' || c == U'.' || c == U' ';
}

}  // namespace

std::vector<UiWorkerRow> filter_worker_rows(const std::vector<UiWorkerRow>& rows, std::string_view filter) {
    if (filter.empty()) return rows;
    const std::string needle = platform::to_lower(filter);
    std::vector<UiWorkerRow> kept;
    for (const UiWorkerRow& row : rows) {
        const std::array fields{&row.full_name, &row.position, &row.department, &row.tags};
        if (std::any_of(fields.begin(), fields.end(), [&](const std::string* text) {
                return contains_lowered(*text, needle);
            }))
            kept.push_back(row);
    }
    return kept;
}

void sort_worker_rows(std::vector<UiWorkerRow>& rows, int column, bool ascending) {
    // std::string compares its bytes as unsigned char: the UTF-8 byte order.
    std::stable_sort(rows.begin(), rows.end(), [column, ascending](const UiWorkerRow& a, const UiWorkerRow& b) {
        return ascending ? sort_key(a, column) < sort_key(b, column) : sort_key(b, column) < sort_key(a, column);
    });
}

WorkerColumnWidths worker_column_widths(float window_width) {
    const float extra = std::max(window_width - 1280.0f, 0.0f);
    const float shared = std::min(extra, 360.0f) / 3.0f;
    const float name_only = std::min(std::max(extra - 360.0f, 0.0f), 30.0f);
    return {(shared + 300.0f) + name_only, shared + 180.0f, shared + 180.0f};
}

std::string keep_name_characters(std::string_view text) {
    const QList<uint> code_points =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    QList<uint> kept;
    for (uint c : code_points)
        if (is_name_character(static_cast<char32_t>(c))) kept.push_back(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size()).toStdString();
}

}  // namespace quorv::controller
