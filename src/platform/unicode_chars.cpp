/*
 * Converts between UTF-8 and whole code points by way of QString, whose UTF-16 surrogate pairs
 * become one element each, and classifies single code points.
 */
#include "platform/unicode_chars.h"

#include "platform/qt_text.h"

#include <QChar>
#include <QList>
#include <QString>

namespace quorv::platform {

std::u32string code_points(std::string_view utf8) {
    const QList<uint> ucs4 = to_qstring(utf8).toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

std::string to_utf8(const std::u32string& code_points) {
    return QString::fromUcs4(code_points.data(), static_cast<qsizetype>(code_points.size())).toStdString();
}

bool is_alphanumeric(char32_t c) { return QChar::isLetterOrNumber(c); }

}  // namespace quorv::platform
