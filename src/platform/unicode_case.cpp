/*
 * Changes case through QString, so the result may differ in length: "ß" upper-cases to "SS".
 */
#include "platform/unicode_case.h"

#include "platform/qt_text.h"

namespace quorv::platform {

std::string to_lower(std::string_view text) {
    return to_qstring(text).toLower().toStdString();
}

std::string to_upper(std::string_view text) {
    return to_qstring(text).toUpper().toStdString();
}

}  // namespace quorv::platform
