#pragma once

#include "records/row_records.h"

#include <string>
#include <vector>

// The order of the tables' rows: the header sorts a table was given, kept so that rows read anew
// can be given the same order.
namespace quorv {

// One header action: sort by `column`, ascending or descending.
struct ColumnSort {
    int column = 0;
    bool ascending = true;

    bool operator==(const ColumnSort&) const = default;
};

// The header sorts of one table, oldest first. Every sort is stable, so the rows end up ordered by
// the newest sort's column, ties by the one before, and so on, then in the order they came in; an
// older sort of the same column decides nothing any more and is dropped.
class RowOrder {
public:
    void add(ColumnSort sort);
    const std::vector<ColumnSort>& sorts() const { return sorts_; }
    bool empty() const { return sorts_.empty(); }

    bool operator==(const RowOrder&) const = default;

private:
    std::vector<ColumnSort> sorts_;
};

// Each sorts stably by the order's columns, texts compared as UTF-8 bytes (no locale, no case
// folding; a prefix comes first).
// Workers: 0 name, 1 position, 2 department, any other column the tags.
void sort_rows(std::vector<UiWorkerRow>& rows, const RowOrder& order);
// Tags: 0 the tag, any other column the worker.
void sort_rows(std::vector<UiTagRow>& rows, const RowOrder& order);
// Events: 0 worker, 1 tag, 2 the stored time (time order), 3 type, 4 source, any other the notes.
void sort_rows(std::vector<UiEventRow>& rows, const RowOrder& order);
// The text an event row is sorted by in `column`.
const std::string& event_sort_key(const UiEventRow& row, int column);
// Reports: 0 the worker, 1 the start's sort text, 2 the end's, 3 the duration by its value (hours,
// then minutes; a text that is no duration after every duration, by its bytes), 4 the type, any
// other column the notes.
void sort_rows(std::vector<UiReportRow>& rows, const RowOrder& order);

// One header action on rows in their current order.
template <class Row>
void sort_rows(std::vector<Row>& rows, int column, bool ascending) {
    RowOrder order;
    order.add({column, ascending});
    sort_rows(rows, order);
}

}  // namespace quorv
