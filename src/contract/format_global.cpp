#include "contract/format_global.h"

namespace quorv {

namespace {

QString two_digit(int value) { return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value); }

}  // namespace

QString UiFormat::date_text(const Date& date, int format) {
    const QString day = two_digit(date.day);
    const QString month = two_digit(date.month);
    const QString year = QString::number(date.year);
    if (format == 1) return year + '-' + month + '-' + day;
    if (format == 2) return month + '-' + day + '-' + year;
    return day + '-' + month + '-' + year;
}

}  // namespace quorv
