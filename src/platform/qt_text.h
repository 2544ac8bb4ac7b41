#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace quorv::platform {

// UTF-8 texts into and out of Qt.
inline QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string to_std_string(const QString& text) { return text.toStdString(); }

}  // namespace quorv::platform
