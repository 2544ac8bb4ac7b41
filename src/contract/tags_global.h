#pragma once

#include "contract/contract_macros.h"
#include "contract/row_records.h"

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
    QUORV_ROWS(UiTagRow, all_tags)
    QUORV_ROW_ORDER(tags_order)
    QUORV_PROPERTY(int, selected_tag_index, -1)

    QUORV_CALLBACK(void, new_tag_action, (const QString& tag, const QString& worker), (tag, worker))
    QUORV_CALLBACK(void, assign_tag, (const QString& tag, const QString& worker), (tag, worker))
    QUORV_CALLBACK(void, delete_tag, (const QString& tag), (tag))
    QUORV_CALLBACK(void, filter_tags, (const QString& filter), (filter))
    QUORV_CALLBACK(void, check_and_delete_tag, (const QString& tag), (tag))
    QUORV_CALLBACK(void, sort_tags, (int column, bool ascending), (column, ascending))
    QUORV_CALLBACK(void, unassign_tag, (const QString& tag), (tag))

private:
    explicit UiTags(SharedGlobals&) {}
};

}  // namespace quorv
