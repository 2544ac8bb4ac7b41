/*
 * Formats dates and counts for QML, leaving the order of the date parts and the plural rule to the
 * common helpers.
 */
#include "contract/format_global.h"

#include "common/calendar_days.h"
#include "common/plural_form.h"

namespace quorv {

QString UiFormat::date_text(const Date& date, int format) {
    return QString::fromStdString(date_text_in_order(date.day, date.month, date.year, format, "-"));
}

QString UiFormat::count_text(int count, const QString& one, const QString& few, const QString& many) {
    const PluralForm form = polish_plural_form(count);
    // By the Polish rule 1 takes `one`, 3 and 22 take `few`, 5 and 12 take `many`.
    QString text = form == PluralForm::one ? one : form == PluralForm::few ? few : many;
    return text.replace(QStringLiteral("%1"), QString::number(count));
}

}  // namespace quorv
