#pragma once

#include "contract/calendar_date.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorv {

// The date picker's calendar arithmetic and its date line, for QML. Holds no state.
class UiCalendar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    Q_INVOKABLE static bool is_leap_year(int year);
    Q_INVOKABLE static int days_in_month(int year, int month);
    Q_INVOKABLE static int first_weekday_of_month(int year, int month);
    Q_INVOKABLE static int calendar_cell_day(int cell, int first_weekday, int month_days);
    // The date's parts joined by "." in the order of the date format.
    Q_INVOKABLE static QString date_line(int day, int month, int year, int format);
    Q_INVOKABLE static quorv::Date make_date(int day, int month, int year);
    // The date `days` days after the given one (before it when negative).
    Q_INVOKABLE static quorv::Date shifted_date(int day, int month, int year, int days);
};

}  // namespace quorv
