#pragma once

#include "contract/contract_macros.h"
#include "contract/row_records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace quorv {

// The RFID tags view, the tag popups and the new tag popup.
class UiTags : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiTags)
    QUORV_PROPERTY(QString, assign_tag_text, {})
    QUORV_PROPERTY(int, delete_refused_tick, 0)
    QUORV_PROPERTY(int, delete_confirm_tick, 0)
    QUORV_PROPERTY(QString, delete_confirm_tag, {})
    QUORV_PROPERTY(QString, tags_filter, {})
    QUORV_ROWS(UiTagRow, visible_tags)
    QUORV_PROPERTY(QStringList, worker_names, {})
    QUORV_PROPERTY(QStringList, worker_choices, {})
    // The worker id of each entry of worker_choices; -1 for the two entries before the names.
    QUORV_PROPERTY(QList<int>, worker_choice_ids, {})
    QUORV_ROWS(UiTagRow, all_tags)
    QUORV_ROW_ORDER(tags_order)
    QUORV_CHOSEN_INDEX(selected_tag_index, -1)
    // The database worker's read of the lists that the tags list was made from (a whole number).
    QUORV_PROPERTY(double, shown_tags_read, 0)

    // The worker by id (-1 for none) and by the name shown, which is logged; the assign's `read`: that
    // of the tags list its popup was opened from.
    QUORV_CALLBACK(void, new_tag_action, (const QString& tag, qint64 worker_id, const QString& worker),
                   (tag, worker_id, worker))
    QUORV_CALLBACK(void, assign_tag, (const QString& tag, qint64 worker_id, const QString& worker, qint64 read),
                   (tag, worker_id, worker, read))
    QUORV_CALLBACK(void, delete_tag, (const QString& tag), (tag))
    QUORV_CALLBACK(void, filter_tags, (const QString& filter), (filter))
    QUORV_CALLBACK(void, check_and_delete_tag, (const QString& tag), (tag))
    QUORV_CALLBACK(void, sort_tags, (int column, bool ascending), (column, ascending))
    QUORV_CALLBACK(void, unassign_tag, (const QString& tag), (tag))

private:
    explicit UiTags(SharedGlobals&) {}
};

}  // namespace quorv
