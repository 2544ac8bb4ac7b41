#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace quorv {

// A calendar date: day, month, year. Compared field by field.
struct Date {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(int day MEMBER day)
    Q_PROPERTY(int month MEMBER month)
    Q_PROPERTY(int year MEMBER year)
public:
    int day = 0;
    int month = 0;
    int year = 0;

    bool operator==(const Date&) const = default;
};

namespace pages {
Q_NAMESPACE
QML_NAMED_ELEMENT(Page)

// The views of the main window.
enum class Page : std::uint8_t { Workers = 0, Tags = 1, Events = 2, Devices = 3, Reports = 4, Settings = 5, About = 6 };
Q_ENUM_NS(Page)
}  // namespace pages

using pages::Page;

}  // namespace quorv
