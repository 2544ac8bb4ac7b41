#include "contract/format_global.h"

#include "common/calendar_days.h"

namespace quorv {

QString UiFormat::date_text(const Date& date, int format) {
    return QString::fromStdString(date_text_in_order(date.day, date.month, date.year, format, "-"));
}

}  // namespace quorv
