#pragma once

#include "contract/contract_macros.h"
#include "contract/row_records.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace quorv {

// The workers view and the worker popups.
class UiWorkers : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiWorkers)
    QUORV_PROPERTY(int, add_worker_open_tick, 0)
    QUORV_PROPERTY(float, workers_col_width_c, 180)
    QUORV_PROPERTY(QString, workers_filter, {})
    QUORV_ROWS(UiWorkerRow, visible_workers)
    QUORV_PROPERTY(QString, added_worker_name, {})
    QUORV_PROPERTY(int, added_worker_id, -1)
    // The adds sent so far, and the number of the add the last added worker answers.
    QUORV_PROPERTY(int, worker_adds_sent, 0)
    QUORV_PROPERTY(int, added_worker_number, 0)
    QUORV_PROPERTY(float, workers_col_width_a, 300)
    QUORV_PROPERTY(float, workers_col_width_b, 180)
    QUORV_ROWS(UiWorkerRow, all_workers)
    QUORV_ROW_ORDER(workers_order)
    QUORV_CHOSEN_INDEX(selected_worker_index, -1)
    QUORV_PROPERTY(int, worker_tags_tick, 0)
    // The database worker's read of the lists that the workers list was made from (a whole number).
    QUORV_PROPERTY(double, shown_workers_read, 0)
    // The edits sent so far, and the number of the last edit answered: those after it are on their way.
    QUORV_PROPERTY(int, worker_edits_sent, 0)
    QUORV_PROPERTY(int, worker_edits_answered, 0)

    QUORV_CALLBACK(void, add_worker, (const QString& first_name, const QString& last_name,
                                      const QString& position, const QString& department),
                   (first_name, last_name, position, department))
    // True when a listed worker has exactly these four texts, which the database would not add again.
    QUORV_CALLBACK(bool, worker_exists, (const QString& first_name, const QString& last_name,
                                         const QString& position, const QString& department),
                   (first_name, last_name, position, department))
    // Edit, delete and the count name one listed worker: the row's id and the four texts it shows;
    // the edit's `read`: that of the workers list its popup was opened from.
    QUORV_CALLBACK(void, delete_worker, (qint64 worker_id, const QString& first_name, const QString& last_name,
                                         const QString& position, const QString& department),
                   (worker_id, first_name, last_name, position, department))
    QUORV_CALLBACK(void, edit_worker, (qint64 worker_id, const QString& first_name, const QString& last_name,
                                       const QString& position, const QString& department,
                                       const QString& new_first_name, const QString& new_last_name,
                                       const QString& new_position, const QString& new_department, qint64 read),
                   (worker_id, first_name, last_name, position, department, new_first_name, new_last_name,
                    new_position, new_department, read))
    // The four texts (first name, last name, position, department) that the user's last edit of the
    // worker of that id gives him while its answer has not come; empty when no edit of him is on its way,
    // or when the workers list shows him changed since by another program (his edits on their way will
    // be refused, and he is as listed).
    QUORV_CALLBACK(QStringList, worker_edit_on_its_way, (qint64 worker_id), (worker_id))
    QUORV_CALLBACK(void, filter_workers, (const QString& filter), (filter))
    QUORV_CALLBACK(void, workers_table_resized, (float width), (width))
    QUORV_CALLBACK(QString, check_worker_form, (const QString& text), (text))
    QUORV_CALLBACK(void, sort_workers, (int column, bool ascending), (column, ascending))
    QUORV_CALLBACK(void, count_worker_events, (qint64 worker_id, const QString& first_name, const QString& last_name,
                                               const QString& position, const QString& department),
                   (worker_id, first_name, last_name, position, department))
    // A delete whose count was still awaited when the workers page was left: it asks and deletes nothing.
    QUORV_CALLBACK(void, delete_worker_dropped, (const QString& first_name, const QString& last_name),
                   (first_name, last_name))

signals:
    // The answer to count_worker_events: how many events deleting that worker takes with it (-1 when
    // they could not be counted).
    void worker_events_counted(qint64 worker_id, int count);

private:
    explicit UiWorkers(SharedGlobals&) {}
};

}  // namespace quorv
