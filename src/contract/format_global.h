#pragma once

#include "contract/contract_macros.h"
#include "contract/calendar_date.h"

#include <QObject>
#include <QString>

namespace quorv {

// The shown date text in the chosen date format, and a count in the plural form it takes.
class UiFormat : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiFormat)
public:
    // Day and month get a "0" below 10; format 1 is year-month-day, 2 month-day-year,
    // any other day-month-year.
    Q_INVOKABLE static QString date_text(const quorv::Date& date, int format);
    // The text of the form `count` takes (one, few or many, the Polish rule) with "%1" replaced by
    // the count.
    Q_INVOKABLE static QString count_text(int count, const QString& one, const QString& few, const QString& many);

private:
    explicit UiFormat(SharedGlobals&) {}
};

}  // namespace quorv
