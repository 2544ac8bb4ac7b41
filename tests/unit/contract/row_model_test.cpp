/*
 * Checks the list model that hands C++ records to QML, mainly which changes it reports. Replacing
 * the list resets the model just when the content differs, and replacing a row notifies for that
 * row alone. Signal spies count the notifications, since needless ones would make views rebuild or
 * redraw.
 */
#include "contract/row_model.h"
#include "contract/row_records.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace quorv {
namespace {

// Leaves out the last field, worker_id, which therefore keeps the default of the record.
UiTagRow tag(const char* number, const char* worker = "", bool has_events = false) {
    return UiTagRow{number, worker, has_events};
}

// Roles are numbered from Qt::UserRole in field order, so moving a field moves its role. The
// totals at the end change whenever a field is added or removed.
TEST(RowModel, RolesAreTheRowFieldsInOrder) {
    RowModel<UiTagRow> model;
    const auto roles = model.roleNames();
    EXPECT_EQ(roles.value(Qt::UserRole), "tag");
    EXPECT_EQ(roles.value(Qt::UserRole + 1), "worker");
    EXPECT_EQ(roles.value(Qt::UserRole + 2), "has_events");
    EXPECT_EQ(roles.value(Qt::UserRole + 3), "worker_id");
    EXPECT_EQ(RowModel<UiDeviceRow>().roleNames().size(), 25);
    EXPECT_EQ(RowModel<UiEventRow>().roleNames().size(), 11);
}

TEST(RowModel, AssignIsOneResetAndAnEqualListIsNone) {
    RowModel<UiTagRow> model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&model, &RowModelBase::count_changed);

    model.assign({tag("A1"), tag("B2", "Jan Kowalski", true)});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(counts.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1), Qt::UserRole + 1).toString(), "Jan Kowalski");
    EXPECT_EQ(model.data(model.index(1), Qt::UserRole + 2).toBool(), true);

    model.assign({tag("A1"), tag("B2", "Jan Kowalski", true)});
    EXPECT_EQ(resets.count(), 1);

    // One flag differs, which is enough for a full reset, but the length is still 2 and
    // count_changed stays silent.
    model.assign({tag("A1"), tag("B2", "Jan Kowalski", false)});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(counts.count(), 1);  // same length
}

TEST(RowModel, SetRowNotifiesOnlyADifferentRow) {
    RowModel<UiTagRow> model;
    model.assign({tag("A1"), tag("B2")});
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // The result tells whether the row exists, not whether it changed: an equal row returns true
    // without a signal.
    EXPECT_TRUE(model.set_row(1, tag("B2")));
    EXPECT_EQ(changes.count(), 0);

    EXPECT_TRUE(model.set_row(1, tag("B2", "Anna Nowak")));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(model.at(1).worker, "Anna Nowak");

    // Index 2 is one past the end. The row is refused and not appended.
    EXPECT_FALSE(model.set_row(2, tag("C3")));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.size(), 2u);
}

TEST(RowModel, GetOutsideTheListReadsTheRecordDefault) {
    RowModel<UiEventRow> model;
    UiEventRow row;
    row.source = "DELETED";
    row.worker = "Żaneta Źrebiec";
    model.assign({row});

    EXPECT_EQ(model.get(0).value("worker").toString(), QString::fromUtf8("Żaneta Źrebiec"));
    EXPECT_EQ(model.get(0).value("source").toString(), "DELETED");
    // With one row in the list, 1 is the first index past the end. Each of these gives a full map
    // of 11 default fields, so QML never reads an undefined field.
    for (int outside : {-1, 1, 100}) {
        const QVariantMap map = model.get(outside);
        EXPECT_EQ(map.size(), 11) << outside;
        EXPECT_EQ(map.value("source").toString(), "") << outside;
        EXPECT_EQ(map.value("worker_id").toLongLong(), -1) << outside << ": no worker";
    }
}

}  // namespace
}  // namespace quorv
