#pragma once

#include "contract/row_model.h"
#include "records/row_records.h"

#include <cstddef>
#include <utility>
#include <vector>

// A table's selection follows its record when the table's rows are replaced.
namespace quorv {

// Whether two rows show the same record: a worker by its row id (an edit changes his texts, not
// who he is), a tag by its number, an event by its id; a report row, which has no key of its own,
// by all its texts.
inline bool same_record(const UiWorkerRow& a, const UiWorkerRow& b) { return a.id == b.id; }
inline bool same_record(const UiTagRow& a, const UiTagRow& b) { return a.tag == b.tag; }
inline bool same_record(const UiEventRow& a, const UiEventRow& b) { return a.id == b.id; }
inline bool same_record(const UiReportRow& a, const UiReportRow& b) { return a == b; }

// The position of the first row of the model showing the record of `wanted`, -1 when none does.
template <class Row>
int position_of_record(const RowModel<Row>& model, const Row& wanted) {
    if (const RowSource<Row>* source = model.source()) return source->position_of_record(wanted);
    const std::vector<Row>& rows = model.rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (same_record(rows[i], wanted)) return static_cast<int>(i);
    return -1;
}

// Replaces the model's rows (a list or a RowSource) and returns where the row selected at
// `selected` went: the position of its record among the new rows, -1 when the record is gone;
// `selected` as it is when it named no row. `drop` takes the rows the model no longer holds.
template <class Row, class Rows, class Drop = void (*)(std::vector<Row>)>
int replace_rows_keeping_selection(RowModel<Row>& model, Rows rows, int selected,
                                   Drop drop = [](std::vector<Row>) {}) {
    if (selected < 0 || static_cast<std::size_t>(selected) >= model.size()) {
        drop(model.assign(std::move(rows)));
        return selected;
    }
    const Row wanted = model.at(static_cast<std::size_t>(selected));
    drop(model.assign(std::move(rows)));
    return position_of_record(model, wanted);
}

}  // namespace quorv
