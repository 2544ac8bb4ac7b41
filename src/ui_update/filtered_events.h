#pragma once

#include "contract/row_model.h"
#include "db/db_ui_sink.h"
#include "ui_update/prepared_events.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quorv {

// The events view's rows, made from the prepared events that passed the filter when a view reads
// them: the model holds the events' positions, not the rows.
class FilteredEvents final : public RowSource<UiEventRow> {
public:
    FilteredEvents(db::SharedEvents events, std::shared_ptr<const PreparedEvents> prepared,
                   std::vector<std::uint32_t> passing, EventRowTexts texts, std::uint32_t date_format);

    std::size_t size() const override { return passing_.size(); }
    UiEventRow row(std::size_t index) const override { return prepared_->row(passing_[index], texts_); }
    // By the event's id.
    int position_of_record(const UiEventRow& wanted) const override;
    // The same events, one by one, in the same words, name order and date format.
    bool same_rows_as(const RowSource<UiEventRow>& other) const override;
    // These rows, sorted stably by one more header sort.
    std::shared_ptr<const FilteredEvents> sorted(ColumnSort sort) const;

private:
    const Event& event_at(std::size_t index) const { return (*events_)[passing_[index]]; }

    db::SharedEvents events_;  // what prepared_ was made of
    std::shared_ptr<const PreparedEvents> prepared_;
    std::vector<std::uint32_t> passing_;
    EventRowTexts texts_;
    std::uint32_t date_format_;
};

}  // namespace quorv
